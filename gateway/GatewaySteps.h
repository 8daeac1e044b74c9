// The main window's steps that open the gateway's windows on the open configuration. The folder of
// a configuration can be deleted outside the program while it is open; then a step says so before
// anything else and opens nothing: its window would show only defaults in place of the files that
// are gone, and nothing typed into it could be saved where the configuration was.
#pragma once

#include "gateway/GatewayResult.h"

// True when the result is a success; otherwise its message is shown as an error first.
bool Passed(const TGatewayResult& result);

// True when a configuration is open and its folder still exists; otherwise the user is told which of
// the two is wrong, and the answer is false.
bool Configuration_Folder_Present();

// "Set Communication": the communication parameters window.
void Set_Communication();
// "Set LoRaWAN Access": the rule editor.
void Set_LoRaWAN_Access();
