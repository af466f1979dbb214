/*
 * Adds only an empty constructor and destructor to ImageDialog.
 */
#include "gui/ImageDialogEx.h"

ImageDialogEx::ImageDialogEx() {}

ImageDialogEx::~ImageDialogEx() {}
