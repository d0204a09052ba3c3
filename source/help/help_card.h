// The help card: help.png, byte for byte, with its length in bytes.
#pragma once

extern const unsigned char help_card[];
extern const int help_card_size;
