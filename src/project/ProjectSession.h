#pragma once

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

    const std::shared_ptr<classDemo> &demo() const { return m_demo; }

    // The video and demo settings that init gives a project (folders aside).
    static void setDefaultSettings(classDemo &demo);
    // The loading screen of a new project: the two starter pictures and the progress bar.
    static void setDefaultLoadingScreen(classDemo &demo);

    // A new project object with the defaults and a data folder name of its own ("data_" and the
    // engine link's next number, not on disk), handed to the engine link, the timeline and the
    // file browser; the window is shown.
    void init();
    // A new project in the folder (or the folder a link names): the starter files in its pool,
    // the active data folder with the engine configuration, the pool listed in the window. Nothing
    // already in the folder is deleted or emptied. False when the folder cannot hold a project or
    // an engine file could not be written (said in a message box).
    bool NewProject(const FolderItem &folder);
    // Reads the project file into the project, then rebuilds the data folder from the listed pool
    // files, writes the engine files again and titles the window "<demo name> (<file name>)". A
    // file that cannot be read or is damaged is said in a message box and changes nothing. A
    // null file does nothing. False when nothing was loaded; engine files that could not be
    // written are said, and the project is loaded all the same.
    bool LoadProject(const FolderItem &file);
    // Writes the project file under its name in the project folder and titles the window as a
    // loaded project. A failed save keeps the old file and is said in a message box.
    bool SaveProject();

private:
    // "<demo name> (<project file name>)".
    void showTitle();
    // The engine configuration, and the section scripts when asked; what could not be written
    // is said in one box, after the failures that came before (the data copies).
    bool configure(bool withScripts, QStringList failures = {});

    ProjectWindow &m_window;
    ProjectEngineLink &m_engineLink;
    std::shared_ptr<classDemo> m_demo;
};
