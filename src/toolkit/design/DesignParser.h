#pragma once
#include "toolkit/design/TDesignObject.h"

#include <string>
#include <string_view>

// Parses the text of a stored form design (UTF-8) into its object tree:
//
//   object frmMsg: TfrmMsg                      (or: inherited frmEditPassord: TfrmEditPassord)
//     Caption = '#20449#24687'                  quoted text, '' for a quote, UTF-8 inside quotes
//     Hint = 'one'#13#10'two' + ' three'        #nnn / #$hex code points, + joins across lines
//     Left = -12                                integers, also $hex
//     KeyPreview = True                         identifiers (booleans, enum values, handlers)
//     Font.Name = '宋体'                        dotted sub-properties
//     Anchors = [akTop, akRight]                sets
//     Items.Strings = ( 'a' 'b' )               lists of strings
//     Picture = 'TfrmMsg_Background.bmp'        a picture: the name of a file next to the design
//     object Label1: TLabel ... end             nested objects
//   end
//
// Strings are converted to GBK; a character that code page 936 cannot hold is an error.
// Malformed text throws EDesignError naming `design`, the line and the offending text.
TDesignObject ParseDesign(std::string_view text, const std::string& design);
