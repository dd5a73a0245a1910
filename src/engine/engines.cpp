#include "engines.h"

#include "LocalEngineStart.h"
#include "classConnector.h"
#include "classEngine.h"
#include "classUpdateTimer.h"
#include "model/Files.h"
#include "model/Messages.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"
#include "platform/SystemError.h"
#include "scripts/ScriptWriter.h"
#include "scripts/SectionBlocks.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <vector>

namespace engines {

namespace {

// How long the engine this editor started is given to end before it is ended by force.
constexpr int LocalEngineEndMs = 2000;

struct Module
{
    EngineList list;
    std::shared_ptr<classDemo> demo;
    std::unique_ptr<classUpdateTimer> timer;
    int hash = 0;
    // The projects whose windows are open, in the order they were opened.
    std::vector<std::weak_ptr<const classDemo>> open;
    // The project that was last given the active data folder.
    std::weak_ptr<classDemo> dataOwner;
    // The start of the local engine under way, if one is.
    QPointer<LocalEngineStart> localStart;
    // The local engine that this editor started last, and the project played when it started,
    // whose show it plays.
    ProcessHandle localEngine;
    std::weak_ptr<const classDemo> localShow;
    // Per section table, the IDs of its sections that the engines were not given: made while
    // their block sent nothing or their project's edits did not reach the engines, or not sent
    // yet (being drawn). Every other section was given by a new section or in the section
    // scripts the engines read. A table that is gone is another one than a new table in its
    // place.
    std::map<std::weak_ptr<const classSections>, QSet<int>, std::owner_less<>> unsent;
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

bool isOpen(const classDemo &project)
{
    const auto &open = module().open;
    return std::any_of(open.cbegin(), open.cend(), [&](const auto &entry) {
        return entry.lock().get() == &project;
    });
}

// No other project's window is open.
bool isAlone(const classDemo &project)
{
    const auto &open = module().open;
    return std::all_of(open.cbegin(), open.cend(), [&](const auto &entry) {
        const std::shared_ptr<const classDemo> other = entry.lock();
        return !other || other.get() == &project;
    });
}

// The one rule for which project's commands reach the engines (see the header): the played
// project's, and while none is played, a lone project's. Only a folder is a data folder: a
// file or a link of its name is no project's, and start-up leaves it there. A project with no
// data folder yet names no engine folder, and so no played project there.
bool reachesEngines(const classDemo &project)
{
    const FolderItem folder = project.GetDataFolder();
    if (!folder.isNull()) {
        const FolderItem active = folder.parent().child(ActiveDataFolderName);
        if (active.isDirectory())
            return folder == active;
    }
    return isAlone(project);
}

template<typename Command> void broadcastFor(const classDemo &project, Command command)
{
    if (reachesEngines(project))
        broadcast(command);
}

QSet<int> &unsentSections(const classDemo &project)
{
    auto &unsent = module().unsent;
    std::erase_if(unsent, [](const auto &entry) { return entry.first.expired(); });
    return unsent[project.sections];
}

// The IDs of a list ("4,7," or "4") that the engines were given, in the list's own form; nothing
// when the list names sections and the engines were given none of them. A section they were
// not given takes its times, its layer and its state with its block, when that is sent.
std::optional<QString> givenOnly(const classDemo &project, const QString &ids)
{
    const QStringList named = ids.split(u',', Qt::SkipEmptyParts);
    const QSet<int> &unsent = unsentSections(project);
    QString given;
    for (const QString &id : named) {
        if (!unsent.contains(id.toInt()))
            given += id + u',';
    }
    if (given.isEmpty() && !named.isEmpty())
        return std::nullopt;
    if (!ids.endsWith(u','))
        given.chop(1);
    return given;
}

// A command on sections of the project, sent for those the engines were given.
template<typename Command>
void broadcastForSections(const classDemo &project, const QString &ids, Command command)
{
    if (!reachesEngines(project))
        return;
    if (const std::optional<QString> given = givenOnly(project, ids))
        broadcast([&](classEngine &e) { command(e, *given); });
}

// The row's section block, or nothing when the row is gone or its block must not be sent.
std::optional<QString> sendableBlock(const classSections &sections, int row)
{
    if (row < 0 || row >= sections.Count())
        return std::nullopt;
    QString block = SectionBlocks::GetScript(sections, row);
    if (block.startsWith(QStringLiteral("[]")))
        return std::nullopt;
    return block;
}

// The engines read the section scripts of the project they play: from then on they know the
// sections whose block was sent there, and no other. A block that cannot be sent is in no
// engine's scripts, whoever reads them.
void scriptsWritten(const classDemo &project)
{
    QSet<int> &unsent = unsentSections(project);
    if (reachesEngines(project))
        unsent.clear();
    const classSections &sections = *project.sections;
    for (int row = 0; row < sections.Count(); ++row) {
        if (!sendableBlock(sections, row))
            unsent.insert(sections.GetID(row));
    }
}

// The engines hold none of the project's sections.
void noneGiven(const classDemo &project)
{
    const QList<int> &ids = project.sections->IDs;
    unsentSections(project) = QSet<int>(ids.cbegin(), ids.cend());
}

void sendDelete(int id)
{
    const QString text = CStr(id);
    broadcast([&](classEngine &e) { e.deleteSection(text); });
}

void sendNew(QSet<int> &unsent, int id, const QString &block)
{
    unsent.remove(id);
    broadcast([&](classEngine &e) { e.createSection(block); });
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

std::optional<double> mainEngineRunTime()
{
    const EngineList &list = module().list;
    if (mainEngine >= list.size())
        return std::nullopt;
    return list.at(mainEngine)->runTime;
}

void init(std::shared_ptr<classDemo> d)
{
    Module &m = module();
    std::erase_if(m.open, [](const auto &entry) { return entry.expired(); });
    if (d)
        m.open.push_back(d);
    m.demo = std::move(d);
    if (m.list.isEmpty()) {
        // The sockets and the timer must go before the application object does.
        static const bool releasedWithApplication = (qAddPostRoutine(&release), true);
        Q_UNUSED(releasedWithApplication);
        m.list.append(std::make_shared<classEngine>());
        m.timer = std::make_unique<classUpdateTimer>();
        classDemo::setSectionDeletedListener(&deleteSection);
        ScriptWriter::setScriptsWrittenListener(&scriptsWritten);
    }
}

void projectClosed(const classDemo &project)
{
    Module &m = module();
    std::erase_if(m.open, [&](const auto &entry) {
        const std::shared_ptr<const classDemo> open = entry.lock();
        return !open || open.get() == &project;
    });
    // The engine folder is found through an open project from now on.
    if (m.demo.get() == &project && !m.open.empty())
        m.demo = std::const_pointer_cast<classDemo>(m.open.back().lock());
}

void release()
{
    classDemo::setSectionDeletedListener({});
    ScriptWriter::setScriptsWrittenListener({});
    Module &m = module();
    m.unsent.clear();
    m.open.clear();
    // The engine started goes on, as after the editor.
    m.localEngine = {};
    m.localShow.reset();
    delete m.localStart;
    m.timer.reset();
    m.list.clear();
    m.demo.reset();
}

std::shared_ptr<classEngine> appendEngine(const QString &name, const QString &ip, int port)
{
    auto engine = std::make_shared<classEngine>();
    if (!engine->setTarget(ip, port))
        return nullptr;
    engine->Name = name;
    module().list.append(engine);
    return engine;
}

bool removeEngine(int index)
{
    EngineList &list = module().list;
    if (index < 0 || index >= list.size() || list.size() == 1)
        return false;
    list.removeAt(index);
    return true;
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

void setStartTime(const classDemo &project, float t)
{
    broadcastFor(project, [t](classEngine &e) { e.SetStartTime(t); });
}

void setEndTime(const classDemo &project, float t)
{
    broadcastFor(project, [t](classEngine &e) { e.SetEndTime(t); });
}

void setCurrentTime(const classDemo &project, float t)
{
    broadcastFor(project, [t](classEngine &e) { e.setCurrentTime(t); });
}

void setSectionStartTime(const classDemo &project, const QString &ids, float t)
{
    broadcastForSections(project, ids, [t](classEngine &e, const QString &given) {
        e.setSectionsStartTime(given, t);
    });
}

void setSectionEndTime(const classDemo &project, const QString &ids, float t)
{
    broadcastForSections(project, ids, [t](classEngine &e, const QString &given) {
        e.setSectionsEndTime(given, t);
    });
}

void setSectionLayer(const classDemo &project, const QString &ids, float layer)
{
    broadcastForSections(project, ids, [layer](classEngine &e, const QString &given) {
        e.setSectionLayer(given, layer);
    });
}

void ToggleSections(const classDemo &project, const QList<int> &ids)
{
    QString list;
    for (int id : ids)
        list += CStr(id) + u',';
    broadcastForSections(
        project, list, [](classEngine &e, const QString &given) { e.ToggleSections(given); });
}

void createSection(const classDemo &project, int row)
{
    const classSections &sections = *project.sections;
    if (row < 0 || row >= sections.Count())
        return;
    const int id = sections.GetID(row);
    QSet<int> &unsent = unsentSections(project);
    const std::optional<QString> block = sendableBlock(sections, row);
    if (!block || !reachesEngines(project)) {
        unsent.insert(id);
        return;
    }
    sendNew(unsent, id, *block);
}

void updateSection(const classDemo &project, int row)
{
    const classSections &sections = *project.sections;
    if (row < 0 || row >= sections.Count() || !reachesEngines(project))
        return;
    const int id = sections.GetID(row);
    QSet<int> &unsent = unsentSections(project);
    const std::optional<QString> block = sendableBlock(sections, row);
    if (!block) {
        // The engines would play on the block they were given last: a section whose block
        // cannot be sent any more (its element cleared) goes from them.
        if (!unsent.contains(id)) {
            unsent.insert(id);
            sendDelete(id);
        }
        return;
    }
    // A section the engines were not given would be changed where they have none.
    if (unsent.contains(id)) {
        sendNew(unsent, id, *block);
        return;
    }
    const QString idText = CStr(id);
    broadcast([&](classEngine &e) { e.updateSection(idText, *block); });
}

void deleteSection(const classDemo &project, int id)
{
    // A section the engines were not given is none of theirs, whatever they hold of that ID.
    if (!unsentSections(project).remove(id) && reachesEngines(project))
        sendDelete(id);
}

void sectionMade(const classDemo &project, int id)
{
    unsentSections(project).insert(id);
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
    // An index the list does not have resets nothing.
    const EngineList &list = module().list;
    if (index >= 0 && index < list.size())
        list.at(index)->myConnector->resetConnector();
}

QString getEngineName(int index)
{
    return module().list.at(index)->Name;
}

int getEnginesCount()
{
    return int(module().list.size());
}

bool holdsActiveDataFolder(const classDemo &project)
{
    const FolderItem folder = project.GetDataFolder();
    return !folder.isNull() && folder.name() == ActiveDataFolderName;
}

std::shared_ptr<classDemo> playedProject()
{
    const std::shared_ptr<classDemo> owner = module().dataOwner.lock();
    if (!owner || !isOpen(*owner) || !holdsActiveDataFolder(*owner)
        || !owner->GetDataFolder().isDirectory())
        return nullptr;
    return owner;
}

namespace {

void reportActivationFailure(const FolderItem &from, const QString &toName, const QString &why)
{
    Messages::Notify(QStringLiteral("The data folder could not be activated"),
                     QStringLiteral("\"%1\" could not be renamed to \"%2\": %3.")
                         .arg(from.absolutePath(), toName, why));
}

// Why the folder cannot take the name of the target beside it, as far as can be told without
// trying; empty when nothing stands in the way. An existing item is never replaced.
QString renameObstacle(const FolderItem &folder, const FolderItem &target)
{
    if (!folder.isDirectory())
        return folder.exists() ? QStringLiteral("it is not a folder")
                               : QStringLiteral("it is not there");
    if (target.exists())
        return QStringLiteral("an item of that name is there already");
    return {};
}

// Renames a folder within its parent; a failure is reported.
bool renameFolder(const FolderItem &folder, const QString &newName)
{
    const FolderItem target = folder.parent().child(newName);
    QString why = renameObstacle(folder, target);
    if (why.isEmpty()) {
        const QByteArray from = QFile::encodeName(folder.absolutePath());
        const QByteArray to = QFile::encodeName(target.absolutePath());
        if (::rename(from.constData(), to.constData()) != 0)
            why = systemError(errno);
    }
    if (why.isEmpty())
        return true;
    reportActivationFailure(folder, newName, why);
    return false;
}

} // namespace

bool activateDemo(const std::shared_ptr<classDemo> &d)
{
    Module &m = module();
    const FolderItem folder = d->GetDataFolder();
    if (folder.isNull())
        return false;
    const FolderItem active = folder.parent().child(ActiveDataFolderName);
    if (folder == active) {
        // d holds the active folder already: nothing is renamed and no number is used.
        m.demo = d;
        m.dataOwner = d;
        return true;
    }

    // The holder of "data" may be any open project, the current one or not; a folder left by a
    // closed project is moved aside the same way, never deleted.
    std::shared_ptr<classDemo> holder = m.dataOwner.lock();
    if (m.demo && m.demo->GetDataFolder() == active)
        holder = m.demo;

    // Nothing is renamed unless d's folder can follow into "data". Only a folder there is a
    // data folder, which is moved aside; an item of any other kind is no project's, stays as
    // it is, and stands in the way. So does a folder that none of this editor's projects holds
    // while another editor may be playing it.
    const bool held = active.isDirectory();
    QString obstacle = renameObstacle(folder, held ? FolderItem() : active);
    if (obstacle.isEmpty() && held && Files::othersMayUseEngineFolder()
        && !(holder && holder->GetDataFolder() == active))
        obstacle = QStringLiteral("the folder of that name may be another Lumivox's, which works "
                                  "in the same engine folder");
    if (!obstacle.isEmpty()) {
        reportActivationFailure(folder, ActiveDataFolderName, obstacle);
        return false;
    }

    FolderItem spare;
    if (held) {
        spare = Files::freeDataFolder(active.parent(), &getHash);
        if (!renameFolder(active, spare.name()))
            return false;
    }
    const auto recordHolderAside = [&] {
        if (holder && holder->GetDataFolder() == active)
            holder->SetDataFolder(spare);
    };
    if (!renameFolder(folder, ActiveDataFolderName)) {
        // d's folder could not follow after all: the holder's goes back and is still played,
        // or, where it cannot go back, is recorded where it is.
        if (held && !renameFolder(spare, ActiveDataFolderName))
            recordHolderAside();
        return false;
    }
    if (held)
        recordHolderAside();
    d->SetDataFolder(active);
    m.demo = d;
    m.dataOwner = d;
    return true;
}

void LaunchLocal()
{
    Module &m = module();
    if (!m.demo) {
        LocalEngineStart::report(QStringLiteral("no project is open"));
        return;
    }
    const std::shared_ptr<const classDemo> played = playedProject();
    if (m.localEngine.isRunning()) {
        // Every change of the project it plays reached it: it plays on.
        if (m.localShow.lock() == played)
            return;
        // It plays another project's show, which it read when it started: it ends, so that the
        // one started now reads what the active data folder holds, and takes its port.
        m.localEngine.end(LocalEngineEndMs);
    } else if (m.localStart && m.localStart->isLooking()) {
        // The engine that it brings up reads the active data folder as it is then.
        return;
    }
    // The watch of the start of an engine that has ended reports nothing more: this start takes
    // its place.
    if (m.localStart && m.localStart->isUnderWay())
        delete m.localStart;
    // The local engine is engine 0, whose connection is reset for the start so that the engine
    // brought up gets the show from its first frame: where engine 0 is aimed, a running local
    // engine answers.
    const std::shared_ptr<classEngine> local = m.list.value(mainEngine);
    auto *start = new LocalEngineStart(local ? local->IP : QString(),
                                       quint16(local ? local->Port : 0),
                                       m.demo->GetEnginesFolder().child(QStringLiteral("Marovin")),
                                       m.localEngine,
                                       QCoreApplication::instance());
    m.localStart = start;
    QObject::connect(start, &LocalEngineStart::engineStarted, start, [] {
        module().localShow = playedProject();
    });
    QObject::connect(start,
                     &LocalEngineStart::anotherEngineAnswers,
                     start,
                     [show = std::weak_ptr<const classDemo>(played)] {
                         if (const std::shared_ptr<const classDemo> project = show.lock())
                             noneGiven(*project);
                     });
}

} // namespace engines
