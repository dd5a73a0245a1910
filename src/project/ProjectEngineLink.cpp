/*
 * Binds the engine link to the engines module: each override forwards to the engines function of
 * the same name, and engines() returns one static instance for the whole run.
 */
#include "ProjectEngineLink.h"

#include "engine/engines.h"

namespace {

class EnginesModuleLink final : public ProjectEngineLink
{
public:
    QString getHash() override { return engines::getHash(); }
    void init(const std::shared_ptr<classDemo> &demo) override { engines::init(demo); }
    void projectClosed(const classDemo &demo) override { engines::projectClosed(demo); }
    bool activateDemo(const std::shared_ptr<classDemo> &demo) override
    {
        return engines::activateDemo(demo);
    }
};

} // namespace

ProjectEngineLink &ProjectEngineLink::engines()
{
    // Built on the first call; every later call returns this same object.
    static EnginesModuleLink link;
    return link;
}
