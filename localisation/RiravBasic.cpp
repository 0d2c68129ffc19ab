#include "RiravBasic.h"

#include <array>

namespace RiravBasic {

int Langage = 0;

namespace {
std::array<std::function<void()>, 4>& routines()
{
    static std::array<std::function<void()>, 4> table;
    return table;
}
} // namespace

void SetLanguageRoutine(LanguageRoutine which, std::function<void()> routine)
{
    routines()[static_cast<std::size_t>(which)] = std::move(routine);
}

void SetLangage()
{
    for (const auto& routine : routines())
        if (routine)
            routine();
}

} // namespace RiravBasic
