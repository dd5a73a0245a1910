#pragma once

#include "model/ProjectFile.h"
#include "model/classDemo.h"
#include "project/ProjectSession.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

// What the settings window tests share: projects as New Project makes them, the project file's
// bytes as the measure of "nothing changed", typing as a user does, pictures that tell where
// each pixel lies, and closing.
namespace SettingsWindowTesting {

inline std::shared_ptr<classDemo> newProject()
{
    auto demo = std::make_shared<classDemo>();
    ProjectSession::setDefaultSettings(*demo);
    return demo;
}

inline QByteArray projectBytes(const classDemo &demo)
{
    return ProjectFile::write(demo, {});
}

// Replaces the field's text by typing, as a user who selects all first.
inline void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

// A picture whose every pixel tells where it lies: red is x, green is y.
inline QImage positionPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, 77));
    }
    return picture;
}

// Whether the window closed and, closing, deleted itself.
inline bool closedAndGone(QPointer<QWidget> window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull();
}

} // namespace SettingsWindowTesting
