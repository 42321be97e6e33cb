/*
 * Switches leak tracking off for an object's lifetime in address-sanitized builds, and does
 * nothing in others.
 */
#include "platform/app/DriverAllocations.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
// The setting is per thread, so create and destroy on one thread.
DriverAllocations::DriverAllocations() { __lsan_disable(); }
DriverAllocations::~DriverAllocations() { __lsan_enable(); }
#else
DriverAllocations::DriverAllocations() = default;
DriverAllocations::~DriverAllocations() = default;
#endif

}  // namespace engine
