// ParGen.xml read outside its form: the elements the BACnet, PROFINET and DMX units take, the EDE
// export's settings, the PROFINET parameters, the DMX channel count, the rule editor's settings
// and the image compiler's reading into the banks. An input that does not start with "<" changes
// one element of a valid file that holds them all (the first byte picks it, the rest is its text),
// so every reader meets a file it can use. Each reader answers or reports the file, and its answer
// stays within what it promises. (Compile_Bin on a fuzzed ParGen.xml is in the compile_bin target.)
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/XmlFile.h"
#include "building_industrial/ParGenElements.h"
#include "building_industrial/UBACnet_EDE_File.h"
#include "building_industrial/UProfinetXML.h"
#include "fieldbus/UDMXDefVal.h"
#include "gateway/LoRaWANSetAccess.h"
#include "gateway/SaveBin.h"
#include "platform/Dialogs.h"
#include "support/FuzzGatewayFiles.h"
#include "support/FuzzSupport.h"

namespace {

// kParGen with the elements the other units read.
const std::string& Full() {
  static const std::string file = [] {
    std::string text = kParGen;
    text.insert(text.find("</Par_Gen>"), "<BACnet_Master_Type>1</BACnet_Master_Type>"
                                         "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>"
                                         "<BACnet_Type>1</BACnet_Type>"
                                         "<BACnet_Ser_DEV_IDE>1234</BACnet_Ser_DEV_IDE>"
                                         "<BACnet_DEV_IDE>77</BACnet_DEV_IDE>"
                                         "<PROFINET_NB_IN>64</PROFINET_NB_IN>"
                                         "<PROFINET_NB_OUT>$20</PROFINET_NB_OUT>"
                                         "<PROFINET_NAME_STA>gw-1</PROFINET_NAME_STA>"
                                         "<DMX_Num_Channels>24</DMX_Num_Channels>");
    return text;
  }();
  return file;
}

const std::vector<TElementText>& Elements() {
  static const std::vector<TElementText> elements = ElementTexts(Full());
  return elements;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    LoadProgramTexts();
    EnsureFuzzGui();
    // DMX_Channel_Count shows an unreadable file in a message box: answered at once.
    SetMessageHandler([](const TMessageRequest&) { return mrOk; });
    return true;
  }();
  (void)ready;
  const std::string_view input = AsText(data, size);
  const std::string file = input.empty() || input[0] == '<'
                               ? std::string(input)
                               : WithElementText(Full(), Elements(), data[0], input.substr(1));
  const std::string path = WriteFuzzFile("ParGen.xml", file);

  const TParGenElements elements = Read_ParGen_Elements(path);
  FuzzCheck(elements.State != TParGenFileState::Missing, "a written file is there");
  if (elements.State == TParGenFileState::Unreadable)
    FuzzCheck(!elements.Error.empty() && elements.BACnet_Type.Missing,
              "an unreadable file says why, gives nothing");
  const TBACnetMasterType master = BACnet_Master_Type(elements);
  FuzzCheck(master.Missing == elements.BACnet_Master_Type.Missing, "a missing master type is said");
  (void)BACnet_Device_Instance(elements);

  TBACnet_EDE_Export ede;
  const TDescriptionResult edeRead = Read_EDE_ParGen(path, ede);
  FuzzCheck(edeRead.Ok == (elements.State == TParGenFileState::Loaded),
            "the EDE export refuses only an unreadable file");
  if (!edeRead) FuzzCheck(!edeRead.Message.empty(), "a refused EDE export says why");
  FuzzCheck(ede.EDE_Long_Names == BACnet_Long_Descriptions(elements), "the EDE export takes the name length");

  FileName_ParGen = path;
  TProfinetParameters profinet;
  const TDescriptionResult profinetRead = Read_PROFINET_Parameters(profinet);
  FuzzCheck(profinetRead.Ok == (elements.State == TParGenFileState::Loaded),
            "PROFINET refuses only an unreadable file");
  if (profinetRead) FuzzCheck(!profinet.PN_Name_Station.empty(), "a station always has a name");

  const int channels = DMX_Channel_Count(path);
  FuzzCheck(channels >= 1 && channels <= 512, "a DMX table has 1 to 512 channels", std::to_string(channels));

  const TLoRaWANParGenSettings lora = Read_LoRaWAN_ParGen_Settings(path);
  if (lora.State == TXmlFileState::Unreadable)
    FuzzCheck(!lora.Error.empty() && !lora.Message.empty(),
              "the rule editor says why it cannot read the file");

  const TXmlFile xml = Load_Xml_File(path);
  if (xml.State == TXmlFileState::Loaded) {
    TBank1 bank1;
    TBank2 bank2;
    Init_Bank1(bank1);
    Init_LoRaWAN_Bank(bank2);
    const TGatewayResult read = Read_ParGen_To_Banks(xml.Root, bank1, bank2);
    FuzzCheck(read.Ok || !read.Message.empty(), "a value the banks cannot take is named");
  }
  return 0;
}
