#pragma once

#include <QPointer>

// The one instance of a window or other object that the whole program shares: made on first
// use, and made again once it is gone (a window that deletes itself when closed). The class
// keeps its constructor to itself and hands its own maker to get().
template<typename T> class SharedInstance
{
public:
    // The instance; make() creates it when there is none.
    template<typename Make> static T *get(Make make)
    {
        QPointer<T> &instance = slot();
        if (!instance)
            instance = make();
        return instance;
    }

    static bool exists() { return !slot().isNull(); }

private:
    static QPointer<T> &slot()
    {
        static QPointer<T> instance;
        return instance;
    }
};
