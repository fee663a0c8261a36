// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <utility>

// A subsystem's state, owned by the main window but declared in the
// subsystem's own folder: the deleter is chosen where the state is made, so
// the main window's header and its own code need only the type's name.
template <class T> using OwnedState = std::unique_ptr<T, void (*)(T *)>;

template <class T> OwnedState<T> makeOwnedState()
{
    return OwnedState<T>(new T, [](T *state) { delete state; });
}

// The same for an object made elsewhere (null stays null).
template <class T> OwnedState<T> ownState(std::unique_ptr<T> made)
{
    return OwnedState<T>(made.release(), [](T *state) { delete state; });
}
