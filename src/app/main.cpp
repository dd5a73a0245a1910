#include "app/App.h"
#include "app/InstallLayout.h"
#include "uikit/QtDialogs.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumivox"));
    InstallLayout::prepare();
    QtDialogs dialogs;
    Dialogs::install(&dialogs);
    // A second editor on the same engine folder has said so and ends.
    if (!App::_Startup()) {
        Dialogs::install(nullptr);
        return EXIT_FAILURE;
    }
    const int status = QApplication::exec();
    // The application object withdraws its menu commands as it goes, which updates the shared
    // menu items: that needs the framework, so it goes first.
    delete &App::instance();
    Dialogs::install(nullptr);
    return status;
}
