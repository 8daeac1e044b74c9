// Where a caption stands beside its picture, shared by the keypad and the item selector.
#pragma once

enum TItemLayout { ilCaptionLeft, ilCaptionRight, ilCaptionTop, ilCaptionBottom };
