// Built-in English texts of the communication-parameters window and the numbers its code uses.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock ParGenTexts();

// Messages of the parameter checks.
constexpr int Txt_Error_Pri_DNS1 = 2925; // .. 2928 for the four octets
constexpr int Txt_Error_Sec_DNS1 = 2929; // .. 2932
constexpr int Txt_Error_RF_Band = 493;
constexpr int Txt_Error_Network_Type = 494;
constexpr int Txt_Error_DataRate = 495;
constexpr int Txt_Error_Transmission_Type = 496;
constexpr int Txt_Error_Payload_Size = 497; // "%d" takes the maximum
constexpr int Txt_Error_Activation_Method = 499;
constexpr int Txt_Error_Ethernet_IP1 = 465;  // .. 468
constexpr int Txt_Error_Ethernet_SM1 = 469;  // .. 472
constexpr int Txt_Error_Ethernet_GAT1 = 473; // .. 476
constexpr int Txt_Error_TCP_Port = 481;
constexpr int Txt_Error_UDP_Port = 482;
// Identifiers and keys must be hexadecimal digits and fit their field.
constexpr int Txt_Error_JoinEUI = 2933;
constexpr int Txt_Error_Device_Address = 2934;
constexpr int Txt_Error_Network_Session_Key = 2935;
constexpr int Txt_Error_Application_Session_Key = 2936;
constexpr int Txt_Error_Application_Key = 2937;
// A key holding something else than hexadecimal digits: "%s" the character, "%d" its position.
constexpr int Txt_Error_JoinEUI_Char = 2940;
constexpr int Txt_Error_Device_Address_Char = 2941;
constexpr int Txt_Error_Network_Session_Key_Char = 2942;
constexpr int Txt_Error_Application_Session_Key_Char = 2943;
constexpr int Txt_Error_Application_Key_Char = 2944;
// The fields of the chosen activation method hold every digit the device takes.
constexpr int Txt_Error_JoinEUI_Length = 2945;
constexpr int Txt_Error_Device_Address_Length = 2946;
constexpr int Txt_Error_Network_Session_Key_Length = 2947;
constexpr int Txt_Error_Application_Session_Key_Length = 2948;
constexpr int Txt_Error_Application_Key_Length = 2949;
// ParGen.xml that cannot be read or saved; "%s" takes the reason.
constexpr int Txt_ParGen_Read_Error = 2938;
constexpr int Txt_ParGen_Save_Error = 2939;
// "%s" the file: asked at the first OK after ParGen.xml could not be read at show.
constexpr int Txt_ParGen_Replace_Unreadable = 2951;

// The Device Name field as the window shows it, named by the checks and by the image compiler.
constexpr int Txt_Device_Name_Field = 2907;
// "%s" the field, "%s" the character, "%d" its position.
constexpr int Txt_Error_Device_Name_Char = 2950;
// "%s" the field, "%s" the control character's code ("U+0009"), "%d" its position.
constexpr int Txt_Error_Device_Name_Control = 2952;
// "%s" the field, "%d" the characters it takes, "%d" those it would hold with a paste refused.
constexpr int Txt_Error_Paste_Too_Long = 2953;
// "%s" the field, "%d" the position of the blank: a host name holds none.
constexpr int Txt_Error_Device_Name_Blank = 2954;
// A field greyed out by DHCP refused at OK: "%s" the field's message, "%s" the DHCP box's caption.
constexpr int Txt_Error_Greyed_By_DHCP = 2955;
// The caption of the cable DHCP box, which the message of a greyed-out field names.
constexpr int Txt_DHCP_Cable_Caption = 2909;
