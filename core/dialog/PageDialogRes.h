// Resource ids of the project dialogs' shell.
#pragma once

// The empty template every project dialog is made from.
#define IDD_PAGE_DIALOG 146
