#pragma once

#include "model/KnownBytes.h"
#include "platform/FolderItem.h"

#include <QStringList>

#include <memory>

class classDemo;
class ProjectEngineLink;
class ProjectWindow;

// The life cycle of the project of one document window: a new project object with the
// program's defaults, a new project in a chosen folder, loading from and saving to the project
// file. The window's init, NewProject, LoadProject and SaveProject hand their work to it.
class ProjectSession
{
public:
    // Starts with a project object made by its constructor alone, as a window that opens has.
    explicit ProjectSession(ProjectWindow &window);
    ProjectSession(ProjectWindow &window, ProjectEngineLink &engineLink);
    // The engine link hears that the project's window is gone.
    ~ProjectSession();
    ProjectSession(const ProjectSession &) = delete;
    ProjectSession &operator=(const ProjectSession &) = delete;

    const std::shared_ptr<classDemo> &demo() const { return m_demo; }

    // The video and demo settings that init gives a project (folders aside).
    static void setDefaultSettings(classDemo &demo);
    // The loading screen of a new project: the two starter pictures and the progress bar.
    static void setDefaultLoadingScreen(classDemo &demo);

    // A new project object with the defaults and a data folder name of its own ("data_" and the
    // engine link's next number at which nothing lies, not on disk), handed to the engine link,
    // the timeline and the file browser; the window is shown.
    void init();
    // Whether a new project can be made in the chosen folder (the folder it names once every
    // link is resolved): not in a file; not in or below a data folder of an engine folder, which
    // the editor deletes, whatever name reaches it (a link, a bind mount); not where the project
    // file's name is taken by anything but a plain file, which no save could replace; and not in
    // a folder that holds a project file, which the new project's file would replace. Says why
    // not in one box.
    static bool acceptsNewProject(const FolderItem &chosen);
    // Whether a project file can be opened: not when it, or the folder it is opened from, lies
    // in or below a data folder of an engine folder, however it is reached (see
    // acceptsNewProject). Says why in one box.
    static bool acceptsProjectFile(const FolderItem &file);
    // A new project in the folder (or the folder a link names): the starter files in its pool
    // where their names are free, the active data folder with the engine configuration, the pool
    // listed in the window. Nothing already in the folder is replaced, deleted or emptied: an
    // item under a starter file's name stays and the project uses it. False, having made
    // nothing, when the folder is refused (see acceptsNewProject); false too when a starter file
    // or an engine file could not be written, said in one box titled for what failed.
    bool NewProject(const FolderItem &folder);
    // Reads the project file into the project, then rebuilds the data folder from the listed pool
    // files, writes the engine files again and titles the window "<demo name> (<file name>)". A
    // file that cannot be read or is damaged, or that is refused (see acceptsProjectFile), is
    // said in a message box and changes nothing. A null file does nothing. False when nothing
    // was loaded; engine files that could not be written are said, and the project is loaded all
    // the same.
    bool LoadProject(const FolderItem &file);
    // Writes the project file under its name in the project folder and titles the window as a
    // loaded project. A failed save keeps the old file and is said in a message box. A file at
    // that name whose bytes are not those this project last read from it or wrote to it (one
    // that appeared after the project was made, or that another window or program changed) is
    // replaced only when the user answers Replace; false, with nothing written, on Cancel.
    bool SaveProject();
    // The file that SaveProject writes: the project file's name in the project folder.
    FolderItem projectFile() const;

private:
    // "<demo name> (<project file name>)".
    void showTitle();
    // True when no file is at the project file's name, the file there holds what this project
    // last read or wrote, or the user lets the save replace it.
    bool mayWriteOver(const FolderItem &file) const;
    // "Project.vqp": the name a new project's file is saved under.
    static QString projectFileName();
    // Writes the engine configuration, and the section scripts when asked; what could not be
    // written, "<path>: <reason>" each.
    QStringList configure(bool withScripts) const;

    ProjectWindow &m_window;
    ProjectEngineLink &m_engineLink;
    std::shared_ptr<classDemo> m_demo;
    // The project was handed to the engine link as an open one.
    bool m_open = false;
    // The project file's bytes as this project last read or wrote them; none until it has done
    // either. A save replaces a file that still holds them without asking.
    KnownBytes m_fileBytes;
};
