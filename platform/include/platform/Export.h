// Marks the extern "C" exports of a shared library; everything else is hidden.
#pragma once

#define TZ_EXPORT extern "C" __attribute__((visibility("default")))
