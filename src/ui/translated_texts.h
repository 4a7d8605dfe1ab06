#pragma once

#include "compare/comparison_labels.h"
#include "pictures/picture_texts.h"
#include "translation/translation.h"

namespace kolvari {

// The words of the pictures (UTF-8) and of the split table (the windows'
// 8-bit text) in the language of `translation`.
pictures::PictureTexts TranslatedPictureTexts(const Translation& translation);
ComparisonLabels TranslatedComparisonLabels(const Translation& translation);

}  // namespace kolvari
