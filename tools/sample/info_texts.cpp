#include "tools/sample/info_texts.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

#include "catalogue/catalogue_tables.h"
#include "data/cp850.h"
#include "tools/sample/printing_data.h"

namespace skv::sample {
namespace {

// The notice every page and every printing carries.
constexpr const char* kDemoNotice = "DEMONSTRATIONSDATA - ikke filatelistisk referencemateriale.";
// Short form for the composite cliché lines, where the notice is spread over two entries instead
// of one.
constexpr const char* kDemoShort = "Demonstrationsdata";

// Characters of a UTF-8 text (what the screen shows), not bytes.
size_t Characters(std::string_view utf8) {
  // In UTF-8 a continuation byte has the form 10xxxxxx, so counting the other bytes counts code
  // points. "ø" is the two bytes C3 B8 and adds 1, because only C3 passes the test.
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Fills a paragraph into lines of at most width characters, every line
// after the first indented by hang blanks.
void Wrap(std::vector<std::string>& lines, std::string_view paragraph,
          size_t width = kInfoPageColumns, size_t hang = 0) {
  // Reading word by word collapses runs of blanks and drops leading ones, so a text that depends
  // on its own spacing has to be pushed directly instead of being wrapped.
  std::istringstream words{std::string(paragraph)};
  std::string word;
  std::string line;
  while (words >> word) {
    const std::string candidate = line.empty() ? word : line + " " + word;
    // The test for an empty line keeps a first word longer than width from pushing a blank line
    // ahead of itself. Such a word is not broken; it stands on a line of its own and exceeds the
    // width.
    if (!line.empty() && Characters(candidate) > width) {
      lines.push_back(line);
      // The hang blanks become part of the line, so they count towards width and leave hang
      // characters less for words.
      line = std::string(hang, ' ') + word;
    } else {
      line = candidate;
    }
  }
  // Flushes the last, partly filled line. A paragraph without words leaves line empty and adds
  // nothing, which is why blank lines are appended separately.
  if (!line.empty()) lines.push_back(line);
}

// The parameter has the same name as the namespace. This compiles because the lookup of a name in
// front of :: ignores variables.
std::string Utf8(const std::string& cp850) { return cp850::ToUtf8(cp850); }

// Takes and returns UTF-8; only the table lookup in between works on CP850.
std::string WithCurrency(const std::string& value) {
  return Utf8(ValueWithCurrency(cp850::FromUtf8(value)));
}

// Danish names of the palette entries the stamp colours use.
constexpr const char* kColourNames[] = {
    "",          "sort",       "grøn",     "lysegrå",    "brun",     "lilla",  "okkerbrun",
    "karminrød", "grå",        "blå",      "grønsort",   "grønsort", "rød",    "rosa",
    "orange",    "hvid",       "grå",      "lysegrå",    "violet",   "grå",    "gråviolet",
    "okkergul",  "olivengrøn", "rødlilla", "ultramarin", "mørkegrå", "turkis", "rosa"};

// Valid entries run from 1 to 27. Entry 0 is the empty placeholder in the table, so it is turned
// away together with negative and too large numbers, and all of them read "grå".
std::string ColourName(int entry) {
  if (entry < 1 || entry >= static_cast<int>(std::size(kColourNames))) return "grå";
  return kColourNames[entry];
}

// What the pages say about each issue. Years are those of the first stamps;
// the rest is deliberately general.
struct IssueFacts {
  char letter;
  const char* heading;
  // Unused slots are nullptr, and the page builder skips them. A fifth paragraph needs a larger
  // array here.
  const char* paragraphs[4];
  const char* paper;  // for the printing lines
};

// The order matters in one respect: FactsOf falls back to the entry at index 5, which is 'T'. An
// entry inserted before it, or a reordering, changes that fallback.
constexpr IssueFacts kIssues[] = {
    {'R',
     "KVADRATISK UDGAVE (1851)",
     {"Danmarks første frimærker udkom i 1851 med værdierne 2 og 4 Rigsbank-skilling (R.B.S.). "
      "Mærkerne er næsten kvadratiske, trykt i bogtryk og utakkede: de blev klippet fra arket med "
      "saks.",
      "I Skivora kendes udgaven under bogstavet R med værdierne 4r og 2r, men den kan ikke vælges "
      "på "
      "startbilledet.",
      nullptr, nullptr},
     "utakket, vandmærke krone"},
    {'C',
     "DANSK VESTINDIEN. KVADRATER 3 OG 4 CENTS",
     {"Dansk Vestindiens første frimærke, 3 cents, udkom i 1856 i en kvadratisk tegning med krone. "
      "Senere kom 4 cents i samme tegning. De første tryk er utakkede, senere tryk takkede.",
      "Mærkerne blev trykt i København og sendt til øerne. Tegningen i Skivora er en forenklet "
      "demonstrationstegning.",
      nullptr, nullptr},
     "vandmærke krone"},
    {'P',
     "1854 UDGAVEN (PUNKTER)",
     {"Efter møntomlægningen i 1854 fik Danmark nye frimærker i skilling: 2, 4, 8 og 16 skilling. "
      "Hjørnerne omkring midterfeltet er fyldt med punkter, deraf udgavens navn.",
      "Mærkerne er trykt i bogtryk og er utakkede. 4 skilling blev trykt i store oplag fra flere "
      "plader, "
      "derfor har den flest tryk.",
      nullptr, nullptr},
     "utakket, vandmærke krone"},
    {'L',
     "1858 UDGAVEN (BØLGELINIER)",
     {"I 1858 afløste 4 og 8 skilling med bølgelinier i hjørnerne de tilsvarende mærker med "
      "punkter. "
      "De første tryk er utakkede, senere kom takkede mærker.",
      "I Skivora kendes udgaven under bogstavet L, men rækken på startbilledet står tom, og "
      "udgaven kan "
      "ikke vælges der.",
      nullptr, nullptr},
     "utakket, vandmærke krone"},
    {'A',
     "1864 UDGAVEN",
     {"1864 udgaven har værdierne 2, 3, 4, 8 og 16 skilling. Midterfeltet viser krone, scepter og "
      "sværd "
      "i en krans, og værditallet står i hjørnerne. Mærkerne er takkede.",
      "4 skilling er udgavens almindeligste værdi og har de fleste tryk; for enkelte tryk findes "
      "der "
      "supplementsark ud over de almindelige ark.",
      nullptr, nullptr},
     "takket, vandmærke krone"},
    {'T',
     "TOFARVET UDGAVE",
     {"Fra 1870 fik Danmark frimærker trykt i to farver: rammen og midterstykket (ovalen med "
      "værditallet) blev trykt hver for sig. Skillingværdierne kom i 1870, øreværdierne efter "
      "møntomlægningen i 1875. Dansk Vestindien fik tilsvarende tofarvede mærker i cents.",
      "Fordi ramme og oval er trykt i to gennemgange, kan rammen stå omvendt i forhold til ovalen. "
      "Rammerne blev sat sammen af enkelte rammeklicheer i rammesettinger, og ovalerne kommer fra "
      "ovalark; Skivora viser begge dele side om side i arkvisningen.",
      "Fire islandske aur-værdier (4, 25, 50 og 100 aur) er også tofarvede og hører i Skivora til "
      "den "
      "tofarvede udgave; de nås med pil op og pil ned under Island (tast I).",
      nullptr},
     "takket, vandmærke krone"},
    {'V',
     "VÅBENTYPEN",
     {"Våbentypen viser rigsvåbenet med tre løver og hjerter under en krone. Typen blev brugt til "
      "øreværdier i Danmark fra 1880'erne og senere også til cents-værdier i Dansk Vestindien.",
      "5, 10 og 20 øre blev trykt i mange oplag; derfor har de mange tryk i Skivora.", nullptr,
      nullptr},
     "takket, vandmærke krone"},
    {'M',
     "TJENESTEFRIMÆRKER",
     {"Tjenestefrimærker blev brugt til statens egne forsendelser. De første kom i 1871 i skilling "
      "(2, 4 og 16 skilling); efter møntomlægningen i 1875 fulgte øreværdier.",
      "Mærkerne har værditallet i en rund ramme med ordene TJENESTE FRIMÆRKE.", nullptr, nullptr},
     "takket, vandmærke krone"},
    {'I',
     "ISLAND. OVALTYPEN",
     {"Island fik sine første frimærker i 1873 med værdier i skilding: 2, 3, 4, 8 og 16 skilding. "
      "Efter møntomlægningen kom aur-værdier fra 1876. Ovaltypen har værditallet i en oval og "
      "ordet "
      "ISLAND.",
      "Mærkerne blev trykt i København. Fire aur-værdier (4, 25, 50 og 100 aur) er tofarvede; de "
      "hører "
      "til den tofarvede udgave, men nås herfra med pil op og pil ned, og denne side vises også "
      "for dem.",
      nullptr, nullptr},
     "takket, vandmærke krone"},
    {'J',
     "ISLAND. TJENESTEMÆRKER",
     {"Islandske tjenestemærker udkom i 1873 med 4 og 8 skilding og fra 1876 med aur-værdier.",
      "Mærkerne har værditallet i en rund ramme; tegningen i Skivora er en forenklet "
      "demonstrationstegning.",
      nullptr, nullptr},
     "takket, vandmærke krone"},
};

// Returns a reference into the constant table, so it stays valid for the whole run and callers may
// keep it.
const IssueFacts& FactsOf(char letter) {
  for (const IssueFacts& facts : kIssues) {
    if (facts.letter == letter) return facts;
  }
  // A letter without an entry gets the facts of the bicoloured issue, so callers always have a
  // heading and a paper text to print.
  return kIssues[5];
}

// The years a printing is dated to in the demonstration: spread evenly over
// the years in which the value's currency was used on the issue.
struct YearSpan {
  char letter;
  char currency;  // last character of the value (UTF-8 "ø" is matched as 'o')
  int first;
  int last;
};
// Keyed by issue letter and currency together, because an issue can span a currency change: 'T'
// has separate spans for 's', 'o', 'c' and 'a'. The first matching row is used.
constexpr YearSpan kYearSpans[] = {
    {'R', 'r', 1851, 1854}, {'C', 'c', 1856, 1879}, {'P', 's', 1854, 1863}, {'L', 's', 1858, 1864},
    {'A', 's', 1864, 1870}, {'T', 's', 1870, 1875}, {'T', 'o', 1875, 1905}, {'T', 'c', 1873, 1905},
    {'T', 'a', 1876, 1902}, {'V', 'o', 1882, 1905}, {'V', 'c', 1903, 1908}, {'M', 's', 1871, 1875},
    {'M', 'o', 1875, 1905}, {'I', 's', 1873, 1876}, {'I', 'a', 1876, 1901}, {'J', 's', 1873, 1876},
    {'J', 'a', 1876, 1901},
};

// Reduces a value to its currency letter: "100a" gives 'a', "5ø" gives 'o', and an empty value
// gives a blank, which matches no year span.
char CurrencyOf(const std::string& value) {
  // "ø" takes two bytes in UTF-8, so back() alone would return half a character. The size test has
  // to come first: for a one-byte value size() - 2 wraps round and compare would throw.
  if (value.size() >= 2 && value.compare(value.size() - 2, 2, "ø") == 0) return 'o';
  return value.empty() ? ' ' : value.back();
}

int PrintingYear(const SampleValue& v, int printing) {
  for (const YearSpan& span : kYearSpans) {
    if (span.letter != v.issueLetter || span.currency != CurrencyOf(v.value)) continue;
    // A single printing has no range to spread over, and the division below would be by zero.
    if (v.printings <= 1) return span.first;
    // The cast forces a floating-point division; with integers every printing before the last
    // would get share 0.
    const double share = static_cast<double>(printing - 1) / (v.printings - 1);
    return span.first + static_cast<int>(std::lround(share * (span.last - span.first)));
  }
  // Used when no span covers the value's issue and currency.
  return 1870;
}

// Pads by characters, not bytes, so columns line up behind Danish letters: "Værdi" is 6 bytes but
// 5 characters, and padding it to 11 adds 6 blanks. A text that is already long enough comes back
// uncut, with no blank added.
std::string PadTo(std::string text, size_t characters) {
  while (Characters(text) < characters) text += ' ';
  return text;
}

std::string CountText(int printings) { return std::to_string(printings) + " tryk"; }

// Removes leading blanks only; trailing ones stay. A text of nothing but blanks becomes empty,
// which SheetNames uses to drop sheets without a name.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

// How many sheets the printing has: its printing data say where the data
// set holds them (a one-sheet printing names only its sheet); else up to
// four.
int SheetsOfPrinting(const SampleValue& v, const std::string& printing) {
  if (!HasPrintingData(v)) return 4;
  for (const PrintingBlock& block : PrintingBlocks(v)) {
    if (block.header == 'T' && block.label == printing) return block.sheets;
  }
  return 4;
}

// The sheets of a printing as the sheet view names them: the two plates or
// A- and B-sheet, and the supplement sheets where a printing has them; at
// most `sheets` of them.
std::string SheetNames(const std::string& code, int sheets) {
  std::vector<std::string> names;
  for (int sheet = 1; sheet <= std::min(sheets, 4); ++sheet) {
    std::string name;
    PlateName(sheet, code, name);
    std::string plain;
    PlateName(sheet, "", plain);  // the name any printing without plates gets
    if (sheet > 2 && name == plain) continue;
    if (!Trimmed(name).empty()) names.push_back(Utf8(Trimmed(name)));
  }
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " og " : ", ";
    text += names[i];
  }
  return text;
}

// The page's last part, the values of the data set, as a table: the value,
// a tab, its printings, so that the counts stand in one column. The Iceland
// page lists the four bicoloured aur values after its own, which the
// Iceland row of the start screen reaches.
void AppendValueList(std::vector<std::string>& lines, char issueLetter) {
  lines.push_back("VÆRDIER I DATASÆTTET");
  for (const SampleValue& v : SampleValues()) {
    if (v.issueLetter != issueLetter) continue;
    lines.push_back(" " + WithCurrency(v.value) + "\t" + CountText(v.printings));
  }
  if (issueLetter != 'I') return;
  for (const SampleValue& v : SampleValues()) {
    if (v.issueLetter != 'T' || CurrencyOf(v.value) != 'a') continue;
    lines.push_back(" " + WithCurrency(v.value) + "\t" + CountText(v.printings) + ", tofarvet");
  }
}

// The frame picture the start screen draws behind a bicoloured value.
std::string FrameOf(const std::string& value) {
  // Compares with the UTF-8 spelling of the value, so it must be given v.value itself and not the
  // CP850 form used for the table lookups.
  if (value == "48s") return "THGR1";
  if (value == "5ø") return "THGR4";
  if (value == "4a" || value == "25a" || value == "50a" || value == "100a") return "TIRAM";
  return "THGR2";
}

}  // namespace

std::vector<std::string> GeneralInformationPage() {
  std::vector<std::string> lines;
  auto add = [&](std::string_view paragraph) { Wrap(lines, paragraph); };
  auto blank = [&] { lines.emplace_back(); };
  lines.emplace_back("SKIVORA 7.01 - INFORMATION OM PROGRAMMET");
  blank();
  lines.emplace_back("*** DETTE ER ET DEMONSTRATIONSDATASÆT ***");
  add("Datafilen SKV701.dat, som følger med Skivora, er lavet af Skivoras udviklere for at vise "
      "programmets funktioner. Den er IKKE filatelistisk referencemateriale: frimærkebillederne, "
      "trykkene, årstallene, typerne, klichéfejlene og pladerne i datasættet er forenklede eller "
      "opdigtede eksempler og må ikke bruges til at bestemme eller vurdere frimærker.");
  blank();
  add("Skivora er et opslagsværk over pladefejl og typer på klassiske danske frimærker og på "
      "frimærkerne fra Dansk Vestindien (cents) og Island (aur). Til hver værdi viser programmet "
      "trykkene, arkenes positioner med type (M.) og klichénummer (C.), klichéfejlene med tegning, "
      "samleklichéerne og typesiderne.");
  blank();
  lines.emplace_back("STARTBILLEDET");
  add("Vælg udgave med bogstavtasterne:");
  constexpr const char* kMenu[][2] = {{"C", "Kvadrater. 3 & 4 cents"},
                                      {"P", "1854 udgaven (punkter)"},
                                      {"A", "1864 udgaven"},
                                      {"T", "Tofarvet udgave"},
                                      {"V", "Våbentypen"},
                                      {"M", "Tjenestefrimærker"},
                                      {"I", "Island. Ovaltypen"},
                                      {"J", "Island. Tjenestemærker"}};
  // A tab puts the issue's name at the page's next tab stop, one column for
  // every letter however wide it is drawn.
  for (const auto& entry : kMenu) lines.push_back(std::string("   ") + entry[0] + "\t" + entry[1]);
  add("Pil op og pil ned skifter værdi inden for udgaven; fra den sidste værdi kommer man til den "
      "første igen. Under Island går rækken også gennem de fire tofarvede aur-værdier.");
  add("Tasterne 1, 2 og 3 vælger vinduets størrelse: 640 x 480, 960 x 720 og 1280 x 960 punkter.");
  add("Enter åbner arkvisningen for den valgte værdi. F1 viser denne side, F2 siden om den "
      "aktuelle "
      "udgave. Esc afslutter Skivora.");
  add("Indstillingerne gemmes i filen SKV701.CFG i arbejdsmappen, så programmet næste gang starter "
      "med samme udgave, værdi og vinduesstørrelse.");
  blank();
  lines.emplace_back("PROGRAMMETS FUNKTIONER");
  constexpr const char* kFunctions[][2] = {
      {"F3",
       "Søgning: finder de positioner i alle tryk af en værdi, hvor kolonne, type (M.) og "
       "klichénummer (C.) passer til det angivne - for et enkelt mærke, et par eller en "
       "stribe på tre."},
      {"F5",
       "Arkvisning: viser et tryks ark med type og klichénummer for hver position. Skemaet kan "
       "skrives ud som BMP-billede i 600 dpi."},
      {"F6",
       "Klichéfejl: viser fejlene på den valgte position med tegning og beskrivelse; en "
       "klichéserie kan skrives ud."},
      {"F7", "Samleklichéer: viser tegninger af samleklichéerne for værdien."},
      {"F8", "Typer: viser typesiderne og vandmærketegningerne."}};
  for (const auto& function : kFunctions) {
    Wrap(lines, std::string(function[0]) + "  " + function[1], kInfoPageColumns, 4);
  }
  add("I den tofarvede udgave viser skærmbillederne desuden rammesettinger, oval- og rammeark, "
      "perioder, rammefejl (RF.) og ovalfejl (OF.).");
  blank();
  lines.emplace_back("PÅ INFORMATIONSSIDERNE");
  add("Pil op og pil ned flytter en linje, PgUp og PgDn en side, Home og End til begyndelsen og "
      "slutningen. Esc eller Enter vender tilbage.");
  blank();
  lines.emplace_back("OM DATASÆTTET");
  add("Frimærkebillederne er tegnet af programmet selv ud fra enkle figurer - ramme, krone, "
      "våbenskjold, oval med værdital - og skrevet med skrifttyperne DejaVu. De ligner de rigtige "
      "frimærker i store træk, men ikke i detaljer.");
  add("Teksterne om udgaverne (F2) er korte, almene beskrivelser skrevet til demonstrationen. "
      "Oplysningerne om de enkelte tryk (årstal, papir) er eksempler.");
  add("Datasættet skrives af kommandoen \"skvdata sample\" og oversættes til SKV701.dat med "
      "\"skvdata build\". Kildefilerne er almindelige tekstfiler og billeder, som man kan rette i "
      "og "
      "derefter bygge datafilen igen.");
  blank();
  lines.emplace_back("Skivoras udviklere");
  return lines;
}

std::vector<std::string> IssueInformationPage(char issueLetter) {
  const IssueFacts& facts = FactsOf(issueLetter);
  std::vector<std::string> lines;
  lines.emplace_back(facts.heading);
  lines.emplace_back(kDemoNotice);
  lines.emplace_back();
  for (const char* paragraph : facts.paragraphs) {
    if (!paragraph) continue;
    Wrap(lines, paragraph);
    lines.emplace_back();
  }
  Wrap(lines,
       "Teksten er en kort demonstrationstekst skrevet af Skivoras udviklere. Tal for tryk, "
       "årstal og papir i datasættet er eksempler; brug den filatelistiske litteratur, når et "
       "frimærke skal bestemmes.");
  lines.emplace_back();
  if (issueLetter != 'T') {
    AppendValueList(lines, issueLetter);
    return lines;
  }
  // The bicoloured page ends with its overview in two columns: the value on
  // the left, what the data set holds for it on the right.
  // The "OPDATE" line is in the two columns too once the page has switched
  // to them (scrolled back to it), so its label ends at character 11.
  lines.push_back(PadTo("OPDATE", 11) + "indholdet af datasættet for den tofarvede udgave");
  lines.push_back(PadTo("Værdi", 11) + "Tryk, rammebillede og farver (oval / ramme)");
  for (const SampleValue& v : SampleValues()) {
    if (v.issueLetter != 'T') continue;
    const BicolouredColourEntries colours = BicolouredColours(cp850::FromUtf8(v.value));
    lines.push_back(PadTo(v.value, 11) + CountText(v.printings) + ", " + FrameOf(v.value) + ", " +
                    ColourName(colours.centre) + " / " + ColourName(colours.frame));
  }
  lines.emplace_back();
  lines.push_back(PadTo("Bemærk", 11) + "Demonstrationsdata: tal og årstal er eksempler.");
  return lines;
}

std::vector<std::string> IssueInformationLines(char issueLetter) {
  const std::string heading = FactsOf(issueLetter).heading;
  std::vector<std::string> lines(kIssueLineCount);
  // The first line of each screen's block is drawn on the screen's bottom
  // bar, so it stays empty; the screen's title already names the issue.
  // Search screen: what the keys of the form and of the list do.
  lines[1] = "Pil op/ned: vælg felt   Pil venstre/højre: næste felt og ind i listen";
  lines[2] = "V: værdi   T: tryk fra-til   Pos: kolonne 1-9, 0 = 10, ø øverste, n nederste række";
  lines[3] = "M. og C.:  · intet krav   ÷ (tast -) skal mangle   * skal findes";
  lines[4] = "F1 ét mærke, F2 par, F3 stribe på tre   & ukendte M. med/uden   Tab: nulstil";
  if (issueLetter == 'T') {
    // The bicoloured search asks for frames and ovals.
    lines[3] = "RM., OM. og OF.:  · intet krav   ÷ (tast -) skal mangle   * skal findes";
    lines[4] = "Ramme: R ret, O omvendt, T tyk ret, U tyk omvendt   & ukendte OM med/uden";
  }
  lines[5] = "Enter søger i trykkene fra-til; PgUp/PgDn blader i listen, End til sidste linje";
  lines[6] = "Del nedtoner en linje, Ins gør den normal igen; Esc: tilbage til startbilledet";
  lines[7] = kDemoNotice;
  // Sheet view; its last line is the program's own.
  lines[9] = "Arkvisning: " + heading;
  lines[10] = "Hver position viser type (M.) og klichénummer (C.) i det valgte tryk.";
  lines[11] = kDemoNotice;
  // Cliché-flaw screen; its last line is the program's own.
  lines[17] = "Klichéfejl: " + heading;
  lines[18] = "Tegning og beskrivelse af fejlene på den valgte position.";
  lines[19] = kDemoNotice;
  // Composite clichés: lines 25-27 and 31-32 are the program's own.
  lines[27] = "Samleklichéer";
  lines[28] = kDemoShort;
  lines[29] = "ikke referencemateriale";
  return lines;
}

std::vector<std::string> PrintingLabels(const SampleValue& value) {
  std::vector<std::string> labels;
  for (int p = 1; p <= value.printings; ++p) labels.push_back(std::to_string(p));
  // Lettered and joined printings ("4a", "2-3") are printings of their own
  // on the screens that step through the printing data, so they get their
  // own description too.
  if (HasPrintingData(value)) {
    for (const PrintingBlock& block : PrintingBlocks(value)) {
      if (block.header != 'T') continue;
      if (std::find(labels.begin(), labels.end(), block.label) == labels.end())
        labels.push_back(block.label);
    }
  }
  if (value.issueLetter == 'T' && value.value == "20ø" &&
      std::find(labels.begin(), labels.end(), "1a") == labels.end())
    labels.emplace_back("1a");
  return labels;
}

// Joins the issue letter, "D", the value and the printing: 'V' with "5ø" and printing "12" gives
// "VD5O12". Names are limited to 8 characters, so "TD100a2-3" with its nine is cut to "TD100a2-".
std::string PrintingSectionName(const SampleValue& value, const std::string& printing) {
  std::string v = value.value;
  // Replaces the two bytes of "ø" by one plain letter. This also lets the cut below count bytes
  // without splitting a character.
  if (CurrencyOf(v) == 'o') v = v.substr(0, v.size() - 2) + "O";
  std::string name = std::string(1, value.issueLetter) + "D" + v + printing;
  // The test is needed because resize would fill a shorter name up with null characters.
  if (name.size() > 8) name.resize(8);
  return name;
}

std::vector<std::string> PrintingInformation(const SampleValue& v, const std::string& printing) {
  const std::string issue(1, v.issueLetter);
  const std::string value = cp850::FromUtf8(v.value);
  std::vector<std::string> lines;
  std::string title = std::string(FactsOf(v.issueLetter).heading) + ", " + WithCurrency(v.value) +
                      ", tryk " + printing;
  std::string marked = cp850::FromUtf8(title);
  MarkNewPrinting(issue, value, printing, marked);
  lines.push_back(Utf8(marked));
  lines.push_back("Ark: " + SheetNames(issue + value + printing, SheetsOfPrinting(v, printing)));
  if (v.issueLetter == 'T') {
    const BicolouredColourEntries colours = BicolouredColours(value);
    lines.push_back("Farver: oval " + ColourName(colours.centre) + ", ramme " +
                    ColourName(colours.frame));
  } else {
    lines.push_back("Farve: " + ColourName(ClassicColourEntry(issue, value, printing)));
  }
  const int number = std::max(1, static_cast<int>(NumericValue(printing)));
  lines.push_back("Tidsrum (eksempel): ca. " + std::to_string(PrintingYear(v, number)));
  lines.push_back(std::string("Papir (eksempel): ") + FactsOf(v.issueLetter).paper);
  lines.push_back(kDemoNotice);
  return lines;
}

}  // namespace skv::sample
