#pragma once

#include <qcoro/qcorotask.h>

// Runtime permissions of phones; a desktop grants them all.
class Permissions {
public:
    virtual ~Permissions() = default;
    virtual QCoro::Task<bool> requestStorage() = 0;

    static Permissions& instance();
    static void setInstance(Permissions* permissions);  // tests; not owned
};
