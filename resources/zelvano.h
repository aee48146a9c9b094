#pragma once

// Dialog, control and icon ids shared by the templates and the code.

// Meter window, template 100
constexpr unsigned long MainDialogId = 100;
constexpr unsigned long MainIconId = 100;
constexpr unsigned long StartButtonId = 101;
constexpr unsigned long StopButtonId = 102;
constexpr unsigned long ViewButtonId = 103;
constexpr unsigned long ExitButtonId = 104;
constexpr unsigned long CityButtonId = 105;
constexpr unsigned long Region50ButtonId = 106;
constexpr unsigned long Region200ButtonId = 107;
constexpr unsigned long FernzoneButtonId = 108;
constexpr unsigned long DurationFieldId = 114;
constexpr unsigned long UnitLeftFieldId = 115;
constexpr unsigned long CostFieldId = 116;
constexpr unsigned long SecondsPerUnitFieldId = 117;
constexpr unsigned long SetupButtonId = 120;
constexpr unsigned long AboutButtonId = 121;
constexpr unsigned long DmPerMinuteFieldId = 126;

// The OK button of the Setup, View Logfile and About dialogs
constexpr unsigned long OkButtonId = 211;

// Setup dialog, template 200
constexpr unsigned long SetupDialogId = 200;
constexpr unsigned long LogFileBoxId = 201;
constexpr unsigned long TimeLimitSpinId = 204;
constexpr unsigned long MessageAlarmBoxId = 205;
constexpr unsigned long AcousticAlarmBoxId = 206;
constexpr unsigned long CancelButtonId = 212;
constexpr unsigned long TonePerUnitBoxId = 213;

// View Logfile dialog, template 300
constexpr unsigned long LogViewDialogId = 300;
constexpr unsigned long LogListId = 301;

// About dialog, template 400
constexpr unsigned long AboutDialogId = 400;
constexpr unsigned long VersionTextId = 401;
constexpr unsigned long AboutIconId = 407;
