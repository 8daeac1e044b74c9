// Built-in English texts of the MQTT topic template window.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock TopicTemplateTexts();
