// The application as the program runs it. The program, its tests, the
// screenshot driver and the benchmarks all build it through these two
// steps, so that what they drive is what a user starts:
//
//   TApplication app(argc, argv);
//   startup::PrepareApplication();  // Qt's texts in Chinese, the locale's
//                                   // settings, font, icon, look, caption
//   startup::CreateMainWindow();    // Form1, the main form: closing it
//                                   // ends Application->Run()
//   Application->Run();
#pragma once

namespace startup {

// Prepares the global Application, which must exist.
void PrepareApplication();

// Creates Form1 as the main form and runs its creation handler.
void CreateMainWindow();

}  // namespace startup
