#pragma once
// The main window: the report area, the two buttons and the database
// connection pair that every test run uses.
#include <memory>

#include "db/IBDatabase.h"
#include "db/IBTransaction.h"
#include "ui/Form.h"
#include "ui/Memo.h"
#include "ui/SpeedButton.h"

class TForm1 : public ui::TForm {
public:
    // Made from the layout TFORM1. Throws when the database client library
    // cannot be loaded: the program then cannot start.
    TForm1();

    std::unique_ptr<ui::TSpeedButton> BoutonTests;
    std::unique_ptr<ui::TMemo> Memo1;
    std::unique_ptr<ui::TSpeedButton> BoutonFermer;
    std::unique_ptr<db::TIBDatabase> IBDatabase1;
    std::unique_ptr<db::TIBTransaction> IBTransaction1;

    void BoutonTestsClick(ui::TObject* Sender);
    void BoutonFermerClick(ui::TObject* Sender);
};

extern TForm1* Form1;
