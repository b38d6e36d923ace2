// Lua check files in a published engine: the runner travels in the project's
// global functions, the file in an event, the report in the stage's log.
#include "tests/core/app/EngineStage.h"
#include "tests/script/runner/LuaCheck.h"

namespace luacheck {

std::string GlobalScript()
{
    return std::string(EngineStage::kLogFunction) + "\n" + Prelude();
}

std::string EventScript(const std::string& path)
{
    std::string text;
    if (!ReadCheckFile(path, text))
        ADD_FAILURE() << "cannot read the check file " << path;
    return "log(luacheck.run(" + LuaLiteral(FileName(path)) + ", " + LuaLiteral(text) + "))";
}

::testing::AssertionResult WaitForReport(const EngineStage& stage, const std::string& path)
{
    const std::string name = FileName(path);
    return JudgeReport(name, stage.WaitForLog("LUACHECK " + name + " END"));
}

}  // namespace luacheck
