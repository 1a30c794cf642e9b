#include "game/gameplay/EventsController.h"

// The most used payload kinds are instantiated once here rather than in every user.
template class engine::Signal<int>;
template class engine::Signal<bool>;
template class engine::Signal<float>;
