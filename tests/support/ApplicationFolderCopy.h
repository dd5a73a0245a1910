#pragma once

#include "EnvironmentGuard.h"
#include "model/Files.h"
#include "platform/FolderItem.h"

#include <QCoreApplication>
#include <QTemporaryDir>

// The program's application folder for a test: a temporary folder with a copy of the build's
// starter engine folder, named by LUMIVOX_APP_FOLDER while it lives. For tests that link the
// model layer.
class ApplicationFolderCopy
{
public:
    ApplicationFolderCopy()
    {
        Files::CopyFileOrFolder(
            FolderItem(QCoreApplication::applicationDirPath() + QStringLiteral("/Engines")),
            FolderItem(m_folder.path()),
            QString());
        qputenv("LUMIVOX_APP_FOLDER", m_folder.path().toUtf8());
    }

    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    EnvironmentGuard m_guard { "LUMIVOX_APP_FOLDER" };
    QTemporaryDir m_folder;
};
