// The key scripts of skivora-play: any text is either a script of keys and
// shots or one clear message, never both.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const skv::KeyScript script = skv::ParseKeyScript(skv::fuzz::AsText(data, size));
  SKV_FUZZ_CHECK(script.ok || (!script.message.empty() && script.steps.empty()));
  for (const skv::ScriptStep& step : script.steps) {
    const bool sound = step.kind == skv::ScriptStep::Kind::kKey
                           ? !step.key.empty()
                           : !step.name.empty() && step.name.find('/') == std::string::npos;
    SKV_FUZZ_CHECK(sound);
  }
  return 0;
}
