#pragma once

#include <QtPlugin>

class QWidget;

// The program itself as a module: everything but the launcher (see launcher.h).
class AppModule {
public:
    virtual ~AppModule() = default;
    // Fills `window`, already shown, with the program, and runs it.
    virtual void start(QWidget* window) = 0;
};

// Raised whenever this interface changes.
#define SORVINA_APP_MODULE_IID "id.sorvina.AppModule/1"
Q_DECLARE_INTERFACE(AppModule, SORVINA_APP_MODULE_IID)
