#pragma once
#include "toolkit/TSet.h"

#include <cstdint>

// Property types of the controls, with the classic toolkit's value names and declaration order
// (stored designs name the values).

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

// Cursor identifiers keep the classic numbers.
enum TCursor : int { crDefault = 0, crArrow = -2, crIBeam = -4, crHourGlass = -11, crDrag = -12, crHandPoint = -21 };

enum TFormBorderStyle { bsNone, bsSingle, bsToolWindow };
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide };

// csOpaque: the control covers its whole rectangle, so its parent's background is not painted
// under it. csReplicatable: the control can be painted into an image (kept for designs).
enum TControlStyleFlag { csOpaque, csReplicatable, csCaptureMouse, csClickEvents };
using TControlStyle = TSet<TControlStyleFlag>;

// Modal results: the system's dialog command identifiers.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

// The one message `Perform` understands: WM_SYSCOMMAND with SC_MOVE (plus the caption hit-test
// code 2, i.e. 0xF012) starts the toolkit's own window move.
constexpr unsigned WM_SYSCOMMAND = 0x0112;
constexpr unsigned SC_MOVE = 0xF010;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
