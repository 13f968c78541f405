// The error that a handler's work raises; the application reports it in its error dialog.
#pragma once

#include <stdexcept>
#include <string>

// The message is UTF-8 text, shown as it stands (a full stop is added by the dialog).
class AppError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
