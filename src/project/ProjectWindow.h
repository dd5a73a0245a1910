#pragma once

#include <QString>

#include <memory>

class classDemo;
class FolderItem;

// What the project life cycle needs of the project document window: its title, refresh and
// visibility, its timeline canvas and its file browser. The main window implements it; tests
// record the calls.
class ProjectWindow
{
public:
    virtual ~ProjectWindow() = default;

    virtual void setTitle(const QString &title) = 0;
    virtual void refresh() = 0;
    virtual void setVisible(bool visible) = 0;
    // The timeline canvas draws and edits this project from now on, with its view reset.
    virtual void initTimeline(const std::shared_ptr<classDemo> &demo) = 0;
    // The file browser keeps this project and lists its pool folder.
    virtual void initFileList(const std::shared_ptr<classDemo> &demo) = 0;
    // The file browser lists this folder.
    virtual void Explore(const FolderItem &folder) = 0;
};
