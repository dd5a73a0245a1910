#pragma once

#include <QString>

#include <memory>

class classDemo;

// What the project life cycle needs of the engine link: data-folder numbers, the current
// project, and the active data folder. The program uses the engines module; tests record.
class ProjectEngineLink
{
public:
    virtual ~ProjectEngineLink() = default;

    // The run-wide counter, advanced by one, as text.
    virtual QString getHash() = 0;
    // The project becomes the engine link's current project, one of the open ones.
    virtual void init(const std::shared_ptr<classDemo> &demo) = 0;
    // The project's window has closed.
    virtual void projectClosed(const classDemo &demo) = 0;
    // The project's data folder becomes the active "data"; its former holder moves aside. False
    // when that could not be done, which changed nothing and was said in a box.
    virtual bool activateDemo(const std::shared_ptr<classDemo> &demo) = 0;

    // The engines module of the running program.
    static ProjectEngineLink &engines();
};
