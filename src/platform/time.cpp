/*
 * Holds the storage for the frame clocks and the routine clocks, and puts both back to their
 * starting values together.
 */
#include "platform/time.h"

#include "platform/routine.h"

namespace gw {

float Time::timeScale = 1;
float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::fixedDeltaTime = 0.02f;
double Time::time = 0;
double Time::realtimeSinceStartup = 0;
int Time::frameCount = 0;

int RoutineClock::frame = 0;
double RoutineClock::scaledTime = 0;
double RoutineClock::realTime = 0;

// Repeats the initial values above; a change to one of those defaults belongs here too.
void Time::Reset() {
  timeScale = 1;
  deltaTime = unscaledDeltaTime = 0;
  fixedDeltaTime = 0.02f;
  time = realtimeSinceStartup = 0;
  frameCount = 0;
  RoutineClock::frame = 0;
  RoutineClock::scaledTime = RoutineClock::realTime = 0;
}

}  // namespace gw
