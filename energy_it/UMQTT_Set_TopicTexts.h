// Built-in English texts of the MQTT topic window.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock MQTTSetTopicTexts();
