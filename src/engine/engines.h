#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class classDemo;
class classEngine;
class classUpdateTimer;

// The one door through which the editor reaches the engines: the run's list of engines, the
// current project, and the commands handed to every engine in list order. Every command is
// only queued here; the polling timer and the connectors deliver it.
namespace engines {

using EngineList = QList<std::shared_ptr<classEngine>>;

// Index of the main engine, whose run time the timeline shows.
constexpr int mainEngine = 0;

EngineList &EnginesList();
std::shared_ptr<classDemo> demo();
classUpdateTimer *updateTimer();
// The run time the main engine last reported; nothing while the list has no engine.
std::optional<double> mainEngineRunTime();

// Makes d the current project; the first call also creates engine 0 ("Localhost" on the
// loopback address, port 28000), starts the polling timer and begins to hear of the sections
// that projects delete, which every engine is told to drop.
void init(std::shared_ptr<classDemo> d);
// Releases the engines, the timer and the current project (at shut-down).
void release();

// Adds an engine at the end of the list, named and aimed as given; it gets its first frame
// with the next broadcast or ping. A port outside 1 to 65535 adds nothing and gives nothing.
std::shared_ptr<classEngine> appendEngine(const QString &name, const QString &ip, int port);
// Removes the engine at the index; its queued frames are never sent. Refuses (false) an index
// outside the list and the last engine: the timeline and the local engine start use engine 0.
bool removeEngine(int index);

// The run-wide counter of data-folder numbers, advanced by one: "1" on the first call.
QString getHash();

void setPlay();
void setPause();
void setRestart();
void ping();
void setStartTime(float t);
void setEndTime(float t);
void setCurrentTime(float t);
void setSectionStartTime(const QString &ids, float t);
void setSectionEndTime(const QString &ids, float t);
void setSectionLayer(const QString &ids, float layer);
void ToggleSections(const QList<int> &ids);
// Sends the section block of a row of the given project (the caller's own, not whichever
// project is current); a row the table no longer has, or a block beginning with "[]", sends
// nothing.
void createSection(const classDemo &project, int row);
void updateSection(const classDemo &project, int row);
// updateSection for the project the engines play only (holdsActiveDataFolder): an engine knows
// no other project's sections, and a section of the same ID there is another one. Update in
// Engine, the section editors and the custom pane send through here, so that an edit of another
// open project stays in that project.
void updateSectionIfActive(const classDemo &project, int row);
void deleteSection(int id);
void TogglePlayPause();
// A single space toggles play and pause; always false, so the caller goes on with the key.
bool handleKey(const QString &key);
// Drops the connection, last reply and queued frames of the engine at the index, if there is one.
void resetEngine(int index);
QString getEngineName(int index);
int getEnginesCount();

// The name of the active data folder: the one in the engine folder that the local engine reads.
inline constexpr QLatin1String ActiveDataFolderName("data");
// Whether the project's data folder is the active one: the project is the one the engines play.
bool holdsActiveDataFolder(const classDemo &project);

// Makes d's data folder the active one, "data" in the engine folder, and d the current project.
// Whoever holds "data" first gives it up under a new "data_" number, so two projects never
// share one folder. A rename that fails is reported and leaves everything as it was recorded.
void activateDemo(const std::shared_ptr<classDemo> &d);
// Starts the engine application "Marovin" in the current project's engine folder, without a
// shell; a missing or failing engine is reported in a message box.
void LaunchLocal();

} // namespace engines
