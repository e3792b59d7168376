/* Numbers of the dialog resources, their controls and icons.  Plain macros:
   the Windows resource script reads this header as well as the C++ code. */
#ifndef TABULON_RESOURCES_DIALOGS_DIALOG_IDS_H
#define TABULON_RESOURCES_DIALOGS_DIALOG_IDS_H

#define IDR_TABULON_ICON 128

/* The message: one text, one button, an error or an information icon. */
#define IDD_MESSAGE_DLG 129
#define IDC_MESSAGE_TEXT 1000
#define IDC_ERROR_ICON 1002
#define IDC_INFORMATION_ICON 1003
#define IDI_ERROR_ICON 130
#define IDI_INFORMATION_ICON 131

/* The progress: the saving text, the percentage, the bar, the dots. */
#define IDD_PROGRESS_DLG 132
#define IDC_PROGRESS_BAR 1014
#define IDC_SAVING_TEXT 1015
#define IDC_PERCENT_TEXT 1016
#define IDC_DOTS_TEXT 1017

/* Both dialogs' one button. */
#define IDC_DIALOG_BUTTON 2

#endif
