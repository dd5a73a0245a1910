#include "engines.h"

#include "classConnector.h"
#include "classEngine.h"
#include "classUpdateTimer.h"
#include "platform/NumberText.h"

#include <QCoreApplication>

namespace engines {

namespace {

struct Module
{
    EngineList list;
    std::shared_ptr<classDemo> demo;
    std::unique_ptr<classUpdateTimer> timer;
    int hash = 0;
};

Module &module()
{
    static Module instance;
    return instance;
}

template<typename Command> void broadcast(Command command)
{
    // Copied, so that a window removing an engine meanwhile cannot pull it from under us.
    const EngineList list = module().list;
    for (const auto &engine : list)
        command(*engine);
}

} // namespace

EngineList &EnginesList()
{
    return module().list;
}

std::shared_ptr<classDemo> demo()
{
    return module().demo;
}

classUpdateTimer *updateTimer()
{
    return module().timer.get();
}

void init(std::shared_ptr<classDemo> d)
{
    Module &m = module();
    m.demo = std::move(d);
    if (m.list.isEmpty()) {
        // The sockets and the timer must go before the application object does.
        static const bool releasedWithApplication = (qAddPostRoutine(&release), true);
        Q_UNUSED(releasedWithApplication);
        m.list.append(std::make_shared<classEngine>());
        m.timer = std::make_unique<classUpdateTimer>();
    }
}

void release()
{
    Module &m = module();
    m.timer.reset();
    m.list.clear();
    m.demo.reset();
}

QString getHash()
{
    return CStr(++module().hash);
}

void setPlay()
{
    broadcast([](classEngine &e) { e.Play(); });
}

void setPause()
{
    broadcast([](classEngine &e) { e.Pause(); });
}

void setRestart()
{
    broadcast([](classEngine &e) { e.Restart(); });
}

void ping()
{
    broadcast([](classEngine &e) { e.Ping(); });
}

void setStartTime(float t)
{
    broadcast([t](classEngine &e) { e.SetStartTime(t); });
}

void setEndTime(float t)
{
    broadcast([t](classEngine &e) { e.SetEndTime(t); });
}

void setCurrentTime(float t)
{
    broadcast([t](classEngine &e) { e.setCurrentTime(t); });
}

void setSectionStartTime(const QString &ids, float t)
{
    broadcast([&](classEngine &e) { e.setSectionsStartTime(ids, t); });
}

void setSectionEndTime(const QString &ids, float t)
{
    broadcast([&](classEngine &e) { e.setSectionsEndTime(ids, t); });
}

void setSectionLayer(const QString &ids, float layer)
{
    broadcast([&](classEngine &e) { e.setSectionLayer(ids, layer); });
}

void ToggleSections(const QList<int> &ids)
{
    QString list;
    for (int id : ids)
        list += CStr(id) + u',';
    broadcast([&](classEngine &e) { e.ToggleSections(list); });
}

void deleteSection(int id)
{
    const QString text = CStr(id);
    broadcast([&](classEngine &e) { e.deleteSection(text); });
}

void TogglePlayPause()
{
    broadcast([](classEngine &e) {
        if (e.state == QStringLiteral("Play"))
            e.Pause();
        else
            e.Play();
    });
}

bool handleKey(const QString &key)
{
    if (key == QStringLiteral(" "))
        TogglePlayPause();
    return false;
}

void resetEngine(int index)
{
    module().list.at(index)->myConnector->resetConnector();
}

QString getEngineName(int index)
{
    return module().list.at(index)->Name;
}

int getEnginesCount()
{
    return int(module().list.size());
}

} // namespace engines
