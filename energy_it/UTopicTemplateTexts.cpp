/*
 * Built-in English texts of the topic template window, ids 5300 to 5308. FormShow picks between
 * 5300/5301 and 5302/5303 by TopicTemplate.
 */
#include "energy_it/UTopicTemplateTexts.h"

namespace {

constexpr TDefaultText Texts[] = {
    {5300, "Set Topic"},
    {5301, "Set Template"},
    {5302, "Set Topic"},
    {5303, "Set Template"},
    {5304, "List of keywords"},
    {5305, "Keyword"},
    {5306, "Description of Keyword"},
    {5307, "OK"},
    {5308, "Cancel"},
};

} // namespace

TTextBlock TopicTemplateTexts() {
  return Texts;
}
