#include "app/App.h"
#include "app/InstallLayout.h"
#include "uikit/QtDialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumivox"));
    InstallLayout::prepare();
    QtDialogs dialogs;
    Dialogs::install(&dialogs);
    App::_Startup();
    const int status = QApplication::exec();
    Dialogs::install(nullptr);
    return status;
}
