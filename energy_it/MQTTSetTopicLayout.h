// The MQTT topic tables' columns and their file MQTT_Set_Topic.xml: the published topics and the
// subscribed ones, each with the columns only some working modes show.
#pragma once

#include "app/TableColumns.h"

inline constexpr int MQTT_Topic_Rows = 1024;
inline constexpr int MQTT_Publish_Grid = 0;
inline constexpr int MQTT_Subscribe_Grid = 1;

enum : int {
  MQTT_Col_Topic = 1,
  MQTT_Col_Retained = 2,
  MQTT_Col_DataType = 4,
  MQTT_Col_Dimension = 5,
  MQTT_Col_Position = 6,
  MQTT_Col_IPAddress = 7,
  // Publish table
  MQTT_Pub_Col_InputTemplate = 8,
  MQTT_Pub_Col_Template = 9,
  MQTT_Pub_Col_OnTimer = 12,
  MQTT_Pub_Col_Time = 13,
  MQTT_Pub_Col_Swap = 15,
  MQTT_Pub_Col_SwapWord = 16,
  // Subscribe table
  MQTT_Sub_Col_Port = 8,
  MQTT_Sub_Col_InputTemplate = 10,
  MQTT_Sub_Col_Template = 11,
  MQTT_Sub_Col_Swap = 12,
  MQTT_Sub_Col_SwapWord = 13,
};

extern const TTableLayout MQTT_Set_Topic_Layout;
