/*
 * Holds the application state, built on the first call to App().
 */
#include "AppShared.h"

AppShared& App()
{
    static AppShared state;
    return state;
}
