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

// Makes d the current project, one of the open ones; the first call also creates engine 0
// ("Localhost" on the loopback address, port 28000), starts the polling timer and begins to
// hear of the sections that projects delete: each deletion is a command of the project that
// made it.
void init(std::shared_ptr<classDemo> d);
// The project's window has closed: it is no longer one of the open projects.
void projectClosed(const classDemo &project);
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

// Every engine's own commands: they go out whichever project is open.
void setPlay();
void setPause();
void setRestart();
void ping();
void TogglePlayPause();
// A single space toggles play and pause; always false, so the caller goes on with the key.
bool handleKey(const QString &key);

// A project's commands: they reach the engines when the project is the one they play, the one
// whose data folder is the engine folder's active data folder; while no project is played (no
// folder of that name is there), only the commands of a project that is open alone do.
// An engine knows the sections of one show only; a section of the same ID in another project is
// another section there. So of two open projects, neither sends until one is run, and every
// project but the played one keeps its edits until it is run.
void setStartTime(const classDemo &project, float t);
void setEndTime(const classDemo &project, float t);
void setCurrentTime(const classDemo &project, float t);
// A section command names only the sections the engines were given (see createSection): the
// others take their times, layer and state with their block when it is sent.
void setSectionStartTime(const classDemo &project, const QString &ids, float t);
void setSectionEndTime(const classDemo &project, const QString &ids, float t);
void setSectionLayer(const classDemo &project, const QString &ids, float layer);
void ToggleSections(const classDemo &project, const QList<int> &ids);
// Send the section block of a row of the project (the caller's own, not whichever project is
// current); a row the table does not have, or a block beginning with "[]", sends nothing.
// A section goes out as a new one until the engines were given it, by a new section or in the
// section scripts they read; its later changes go out as updates. So a section made while its
// block sent nothing, or while its project's edits did not reach the engines, is new to them
// the first time it is sent. A section they were given whose block now begins with "[]" (its
// element cleared) is deleted there, and is new to them again when it next goes out.
void createSection(const classDemo &project, int row);
void updateSection(const classDemo &project, int row);
// Deletes a section that the engines were given; one they were not given is no command.
void deleteSection(const classDemo &project, int id);
// A section made in the project's table that the engines are not given until createSection
// sends it (a section being drawn): until then no command names it, its deletion included.
void sectionMade(const classDemo &project, int id);

// Drops the connection, last reply and queued frames of the engine at the index, if there is one.
void resetEngine(int index);
QString getEngineName(int index);
int getEnginesCount();

// The name of the active data folder: the one in the engine folder that the local engine reads.
inline constexpr QLatin1String ActiveDataFolderName("data");
// Whether the project's data folder is the active one: the project is the one the engines play.
bool holdsActiveDataFolder(const classDemo &project);
// The open project that holds the active data folder; none while no project is played.
std::shared_ptr<classDemo> playedProject();

// Makes d's data folder the active one, "data" in the engine folder, and d the current project.
// Whoever holds "data" first gives it up under a new "data_" number at which nothing lies, so
// two projects never share one folder. While another editor may work in the engine folder, a
// "data" that none of this editor's projects holds is not moved. An activation that cannot be
// completed is said in a box and gives false, having changed nothing: it is refused before
// anything is renamed, or its first rename is undone (a folder that cannot go back is recorded
// where it is).
bool activateDemo(const std::shared_ptr<classDemo> &d);
// Starts the engine application "Marovin" in the current project's engine folder, without a
// shell, so that the engine that answers where engine 0 is aimed plays the played project: the
// engine that this editor started plays on while it plays that project, and ends first while it
// plays another's; a start under way brings it up. An engine of another program that answers
// there keeps its show, said in a box, and the played project's sections are then not taken as
// given to it. A missing or failing engine is reported in a message box.
void LaunchLocal();

} // namespace engines
