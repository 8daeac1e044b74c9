/*
 * Supplies the built-in English texts of the DeviceNet network window and the byte-offset window
 * as number and text pairs. The column tables, the offset check and the window messages refer to
 * these numbers.
 */
#include "fieldbus/DeviceNetTexts.h"

// Texts 3800 .. 3827 of the network window. 3814 .. 3818 are the column headers and 3819 .. 3822
// the hints of the DeviceNet layout; 3823 is its row prefix, 3824 .. 3826 its range errors and
// 3827 its delete question.
TTextBlock DNetTexts() {
  static constexpr TDefaultText Texts[] = {
      {3800, "DeviceNet Network"},
      {3801, "DeviceNet Network"},
      {3802, "OK"},
      {3803, "Cancel"},
      {3804, "Delete Row"},
      {3805, "Insert Row"},
      {3806, "Copy Row"},
      {3807, "Paste Row"},
      {3808, "Confirm and save the DeviceNet Slaves List"},
      {3809, "Exit without save the DeviceNet Slaves List"},
      {3810, "Delete the Selected Row in the Table"},
      {3811, "Insert a Row in the Table"},
      {3812, "Copy all Fields of the Selected Row"},
      {3813, "Paste the Copied Fields in the Selected Row"},
      {3814, "N"},
      {3815, "ID Slave"},
      {3816, "Num Byte In"},
      {3817, "Num Byte Out"},
      {3818, "Mnemonic"},
      {3819, "Insert the ID of DeviceNet Slave"},
      {3820, "Insert the Input Number of Bytes of DeviceNet Slave"},
      {3821, "Insert the Output Number of Bytes of DeviceNet Slave"},
      {3822, "Insert a description of DeviceNet Slave"},
      {3823, "Error in row "},
      {3824, "!! ID must be 0 or 63"},
      {3825, "!! Number Byte IN must be 0 or 65535"},
      {3826, "!! Number Byte OUT must be 0 or 65535"},
      {3827, "Are you sure to delete the Row number "},
  };
  // The array is static, so it outlives the call.
  return Texts;
}

// Texts 3900 .. 3927 of the byte-offset window. Check_DN_Offsets builds its duplicate message from
// 3921 .. 3925. 3927 goes through Format, with the byte number for %d and the slave's ID text for
// %s. 3926 carries %d for the row of an invalid network entry.
TTextBlock DefOffsetTexts() {
  static constexpr TDefaultText Texts[] = {
      {3900, "Define Offset"},
      {3901, "Define DeviceNet Offset"},
      {3902, "OK"},
      {3903, "Cancel"},
      {3904, "Confirm and save the Bytes Configuration"},
      {3905, "Exit without save the Bytes Configuration"},
      {3906, "Byte In"},
      {3907, "Byte Out"},
      {3908, "Select the Slave DeviceNet"},
      {3909, "Select the position in array of the DeviceNet bytes."},
      {3910, "Use \"None\" to not pass the byte from DeviceNet to LoRaWAN"},
      {3911, "ID Slave"},
      {3912, "Num Byte In"},
      {3913, "Num Byte Out"},
      {3914, "Mnemonic"},
      {3915, "Byte"},
      {3916, "Offset"},
      {3917, "Mnemonic"},
      {3918, "Byte"},
      {3919, "Offset"},
      {3920, "Mnemonic"},
      {3921, "Error in ByteOUT! The same byte of LoRaWAN is used in two bytes DeviceNet."},
      {3922, "First ID = "},
      {3923, " Byte = "},
      {3924, ", Second ID = "},
      {3925, " Byte = "},
      {3926, "Warning!! The DeviceNet network file has invalid values in row %d. Those bytes are not shown"},
      {3927, "Error in ByteOUT! The position of byte %d of slave ID %s must be None or between 0 and 1439"},
  };
  // The array is static, so it outlives the call.
  return Texts;
}
