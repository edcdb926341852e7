#pragma once
// The platform seam in one place: every service the engine, the object kinds,
// the sub-games and the front end get from the machine, one line each, with
// who installs it. Code above platform/ includes the service's own header;
// the two backends include this one to install the services.
//
// Installed services (Get… answers the installed one; Set… installs, none
// uninstalls). HeadlessPlatform: headless/HeadlessPlatform.h, for tests and
// the replay harness. QtPlatform: qt/QtPlatform.h, for the program.
//   GetClock       time/Clock.h       the monotonic clock and the time of day
//                                     (HeadlessPlatform: virtual; QtPlatform: real)
//   GetTimers      time/Timers.h      SetTimer/KillTimer without a window, ticks
//                                     from the event loop (both backends)
//   GetRandom      time/Random.h      random numbers (both backends a ClockRandom;
//                                     the harness a ScriptedRandom with --random)
//   GetEventLoop   time/EventLoop.h   the one thread's loop, and long work run aside
//                                     while it answers (both backends)
//   GetDialogs     forms/Dialogs.h    message and input boxes (both backends)
//   GetGameWindow  forms/Window.h     the game window: frames shown, mouse, keys,
//                                     activation (both backends)
//   GetDesktop     forms/Desktop.h    beep, links, the open-file dialog, the system
//                                     version, the lock folder (QtPlatform; the
//                                     harness a HeadlessDesktop)
//   GetFormBackend forms/Forms.h      the view of the front end's windows
//                                     (QtPlatform, OffscreenFormBackend; none: no view)
//   GetMedia       sound/Media.h      sound players (whoever starts the game: the
//                                     program QtAudioMedia, the harness headless
//                                     media; none: every sound counts as missing)
//   GetSoundDecoder sound/SoundDecoder.h  the .wma decoder (RegisterFfmpegSoundDecoder,
//                                     sound/ffmpeg/FfmpegSoundDecoder.h, called by
//                                     the program and the harness; none: no sound)
//   SetTraceSink   Trace.h            the trace of a run (the harness)
//   SetExitHandler ProgramExit.h      the program's immediate end (tests and the
//                                     harness replace the last step)
//
// Free functions, the same on every backend:
//   CaseFolding.h      letter case folded the one way the whole program folds it
//   ProgramVersion.h   the program's version
//   commandline/CommandLine.h  a program's command line, read by Qt's parser
//                      before any window (--help, --version, the refusals)
//   files/Files.h      files, game paths resolved without regard to case and
//                      confined to the game folder, crash-safe replacement, text
//                      streams (GatheringTextStream.h: text gathered in memory),
//                      temporary files; files/InstanceLock.h the one running copy;
//                      files/ProgramLocation.h the folder the program lies in
//   graphics/          software surfaces (Surface.h) with the DirectDraw (DirectDraw.h)
//                      and GDI (Gdi.h) stand-ins, display modes (Display.h), pictures
//                      decoded in one place (Images.h), the game's shared by file
//                      within a total (PictureStore.h), photos read (PhotoFile.h), what
//                      changed between frames (BlitCollector.h, ChangedArea.h),
//                      pixel rows converted (PixelRows.h), the picture fitted to a
//                      screen (PictureFit.h) and scaled to it (SmoothScale.h), a
//                      frame's copy (FrameBuffer.h), whether the machine has a
//                      graphics device (GraphicsDevice.h)
//   sound/MixerMedia.h the software mixer both backends' media build on;
//                      sound/AsfHeader.h a .wma file's header checked without the
//                      decoder, against the limits of sound/SoundLimits.h
//   time/TimerQueue.h  timers as passes over a Clock, shared by both backends

#include "platform/ProgramExit.h"
#include "platform/Trace.h"
#include "platform/forms/Desktop.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Window.h"
#include "platform/sound/Media.h"
#include "platform/sound/SoundDecoder.h"
#include "platform/time/Clock.h"
#include "platform/time/EventLoop.h"
#include "platform/time/Random.h"
#include "platform/time/Timers.h"
