#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class classDemo;

// What a text editor holds of the main window that opened it: the window, which it watches,
// since closing it deletes its project's data folder; the project, whose folders the editor
// reads and writes; and the window's upload of its selected sections to the engines.
struct TextEditorHook
{
    QPointer<QWidget> window;
    std::shared_ptr<classDemo> demo;
    std::function<void()> UpdateSelectedSections;
};
