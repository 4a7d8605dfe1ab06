/*
 * Starts from default-constructed labels and replaces each field in the field list with its
 * translation, looked up by the default text; a field left out of the list keeps its default.
 */
#include "ui/translated_texts.h"

namespace kolvari {

pictures::PictureTexts TranslatedPictureTexts(const Translation& translation) {
    pictures::PictureTexts texts;
    for (std::string pictures::PictureTexts::*field : pictures::kPictureTextFields) {
        texts.*field = translation.Utf8((texts.*field).c_str());
    }
    return texts;
}

ComparisonLabels TranslatedComparisonLabels(const Translation& translation) {
    ComparisonLabels labels;
    for (std::string ComparisonLabels::*field : kComparisonLabelFields) {
        labels.*field = translation.Text((labels.*field).c_str());
    }
    return labels;
}

}  // namespace kolvari
