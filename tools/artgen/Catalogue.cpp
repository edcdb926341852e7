/*
 * Lists every picture the game needs (screens, doors and buttons, tools, patients, people,
 * front-end buttons and the subgames' pictures), each as a Picture with its path under the game
 * folder, the size of one cell, a grid of columns and rows, and a function that draws one cell.
 * Render draws all cells into one transparent image, turns it into an opaque keyed sprite with
 * SnapToKey, and inks small enclosed key pockets cell by cell. WritePictures renders each picture
 * in catalogue order, checks it, writes it as a 24-bit BMP and gathers the paths it could not
 * write along with the checks' faults. GenerateAll writes the whole catalogue, and
 * GenerateFrontEnd writes only the front-end buttons.
 */
#include "tools/artgen/Catalogue.h"

#include <QDir>

#include <array>

#include "engine/globals/Field.h"
#include "tools/artgen/Bitmap.h"
#include "tools/artgen/Drawing.h"
#include "tools/artgen/FrontEndArt.h"
#include "tools/artgen/HintBubbles.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/PictureChecks.h"
#include "tools/artgen/SubgameArt.h"

namespace artgen {

namespace {

// The names below are the object names of the game's data; a picture lies in
// the folder of the object that shows it.
constexpr std::array kTools{"antiseptant", "fleapowder",    "footandmouthvaccine", "fleacollar",
                            "calciumshot", "rabiesvaccine", "antibiotic",          "grapes",
                            "bandage",     "thermometer"};
// These get only the global icon and cursor from AddTools, with no shelf item in the tool room.
constexpr std::array kBarOnlyTools{"hand", "medicalbook"};

// The room and animal form the patient's folder, and game is the one shown in the thought bubble
// of the ready row.
struct PatientPlace {
    const char* room;
    const char* animal;
    Game game;  // the game its last step of treatment is
};
constexpr std::array kPatients{
    PatientPlace{"floor1room1", "puppy", Game::Germs}, PatientPlace{"floor1room1", "kitten", Game::Puzzle},
    PatientPlace{"floor2room1", "calf", Game::Bricks}, PatientPlace{"floor2room1", "monkey", Game::Shooter}};

// The folder lies under kScreens; width and height are the size of one frame, and the sheet holds
// two frames side by side.
struct DoorPlace {
    const char* folder;
    QColor colour;
    DoorSign sign;
    int width;
    int height;
};

// Slivers of the key up to this size, enclosed where outlines nearly meet,
// are inked over; the inside of a ring is far larger.
constexpr int kLargestPocket = 16;

// Both are relative to the game folder and are joined to folder names with no separator, so each
// name added after them must not start with a slash.
const QString kScreens = "Info/screens/";
const QString kGlobals = "Info/GlobalReferences/objects/";

// Makes a one-cell picture; the stored lambda holds its own copy of draw and ignores the column
// and row.
Picture Single(const QString& path, int width, int height, std::function<void(QPainter&)> draw)
{
    return {path, width, height, 1, 1, [draw](QPainter& painter, int, int) { draw(painter); }};
}

// A clickable thing: frame 0 as it stands, frame 1 highlighted under the pointer.
Picture WithHighlight(const QString& path, int width, int height, std::function<void(QPainter&, bool)> draw)
{
    // A one-row, two-column sheet in which column 1 is drawn lit, so the sheet is twice the given
    // width.
    return {path, width, height, 2, 1, [draw](QPainter& painter, int column, int) { draw(painter, column == 1); }};
}

void AddScreens(std::vector<Picture>& pictures)
{
    pictures.push_back(Single(kScreens + "introscreen/picture.bmp", kFieldWidth, kFieldHeight, DrawIntroScreen));
    // The ambulance has two frames of 160 by 90, and the column is passed on as the frame to draw.
    pictures.push_back({kScreens + "introscreen/ambulance/picture.bmp", 160, 90, 2, 1,
                        [](QPainter& p, int column, int) { DrawAmbulance(p, QSizeF(160, 90), column); }});
    struct Room {
        const char* name;
        Backdrop kind;
        int floor;
    };
    const std::array rooms{
        Room{"floor1hall1", Backdrop::Hall, 1},         Room{"floor2hall1", Backdrop::Hall, 2},
        Room{"floor1room1", Backdrop::PatientRoom, 1},  Room{"floor2room1", Backdrop::PatientRoom, 2},
        Room{"floor1emptyroom", Backdrop::ToolRoom, 1}, Room{"elevator", Backdrop::Elevator, 1},
        Room{"partyscreen", Backdrop::Party, 1}};
    // kind and floor are copied out because room refers to a local array that is gone when the
    // stored lambdas run later in Render.
    for (const Room& room : rooms) {
        const Backdrop kind = room.kind;
        const int floor = room.floor;
        pictures.push_back(Single(kScreens + room.name + "/picture.bmp", kFieldWidth, kFieldHeight,
                                  [kind, floor](QPainter& p) { DrawRoomBackdrop(p, kind, floor); }));
    }
    pictures.push_back(Single(kScreens + "tools/picture.bmp", kFieldWidth, kFieldHeight, DrawToolBarStrip));
}

void AddDoorsAndButtons(std::vector<Picture>& pictures)
{
    const std::array doors{
        DoorPlace{"floor1hall1/patientroomdoor", palette::Red, DoorSign::Paw, 140, 240},
        DoorPlace{"floor1hall1/toolroomdoor", palette::Blue, DoorSign::Toolbox, 140, 240},
        DoorPlace{"floor1hall1/elevatordoor", palette::Steel, DoorSign::Elevator, 160, 260},
        DoorPlace{"floor2hall1/patientroomdoor", palette::Purple, DoorSign::Paw, 140, 240},
        DoorPlace{"floor2hall1/elevatordoor", palette::Steel, DoorSign::Elevator, 160, 260},
        DoorPlace{"floor1room1/halldoor", palette::Green, DoorSign::Exit, 120, 240},
        DoorPlace{"floor2room1/halldoor", palette::Green, DoorSign::Exit, 120, 240},
        DoorPlace{"floor1emptyroom/halldoor", palette::Green, DoorSign::Exit, 120, 240},
    };
    // The size, colour and sign are captured by value for the same reason: door refers to the
    // local doors array.
    for (const DoorPlace& door : doors) {
        const QSizeF size(door.width, door.height);
        const QColor colour = door.colour;
        const DoorSign sign = door.sign;
        pictures.push_back(
            WithHighlight(kScreens + door.folder + "/picture.bmp", door.width, door.height,
                          [size, colour, sign](QPainter& p, bool lit) { DrawDoor(p, size, colour, sign, lit); }));
    }
    for (int floor : {1, 2}) {
        pictures.push_back(
            WithHighlight(kScreens + QString("elevator/buttonfloor%1/picture.bmp").arg(floor), 90, 90,
                          [floor](QPainter& p, bool lit) { DrawFloorButton(p, QSizeF(90, 90), floor, lit); }));
    }
    for (bool left : {true, false}) {
        pictures.push_back(
            WithHighlight(kScreens + (left ? "tools/toolleft/picture.bmp" : "tools/toolright/picture.bmp"), 40, 76,
                          [left](QPainter& p, bool lit) { DrawScrollButton(p, QSizeF(40, 76), left, lit); }));
    }
    pictures.push_back(WithHighlight(kScreens + "partyscreen/playagain/picture.bmp", 150, 150,
                                     [](QPainter& p, bool lit) { DrawPlayAgainButton(p, QSizeF(150, 150), lit); }));
    pictures.push_back(Single(kScreens + "cursors/exitdialog/picture.bmp", 400, 250,
                              [](QPainter& p) { DrawExitDialog(p, QSizeF(400, 250)); }));
    for (bool yes : {true, false}) {
        pictures.push_back(WithHighlight(
            kScreens + (yes ? "cursors/exitdialog/exityes/picture.bmp" : "cursors/exitdialog/exitno/picture.bmp"), 100,
            100, [yes](QPainter& p, bool lit) { DrawAnswerButton(p, QSizeF(100, 100), yes, lit); }));
    }
}

// Each tool name is used as a folder prefix, so "grapes" gives objects/grapestool/picture.bmp and
// objects/grapescursor/picture.bmp.
void AddTools(std::vector<Picture>& pictures)
{
    auto addGlobalTool = [&pictures](const QString& tool) {
        // The 76-pixel icon is drawn in a 72-pixel square inset by 2 pixels on every side.
        pictures.push_back(Single(kGlobals + tool + "tool/picture.bmp", 76, 76,
                                  [tool](QPainter& p) { DrawToolIcon(p, QRectF(2, 2, 72, 72), tool); }));
        pictures.push_back(Single(kGlobals + tool + "cursor/picture.bmp", 56, 56,
                                  [tool](QPainter& p) { DrawToolCursor(p, QSizeF(56, 56), tool); }));
    };
    // Each of the ten tools in kTools also gets a highlighted 80 by 80 shelf item in
    // floor1emptyroom.
    for (const char* tool : kTools) {
        const QString name = tool;
        addGlobalTool(name);
        pictures.push_back(
            WithHighlight(kScreens + "floor1emptyroom/" + name + "/picture.bmp", 80, 80,
                          [name](QPainter& p, bool lit) { DrawShelfItem(p, QSizeF(80, 80), name, lit); }));
    }
    for (const char* tool : kBarOnlyTools)
        addGlobalTool(tool);
}

// Patient grid: one row per stage (ill, better, cured, and last better with
// its game in a thought bubble: ready to play); columns rest, two "owww"
// winces and three healing sparkles.
void AddPatients(std::vector<Picture>& pictures)
{
    // The column index selects the pose, so the six poses give a sheet of 6 by 4 cells of 200
    // pixels, 1200 by 800 in all.
    constexpr std::array poses{Pose::Rest, Pose::OwwwLeft, Pose::OwwwRight, Pose::Heal1, Pose::Heal2, Pose::Heal3};
    constexpr int kReadyRow = 3;
    for (const PatientPlace& patient : kPatients) {
        const QString animal = patient.animal;
        const Game game = patient.game;
        pictures.push_back({kScreens + patient.room + "/" + animal + "/picture.bmp", 200, 200, 6, 4,
                            [animal, game, poses](QPainter& p, int column, int row) {
                                const Pose pose = poses[static_cast<std::size_t>(column)];
                                // Rows 0 to 2 pass their own number as the stage. The ready row
                                // draws stage 1 again and adds the game bubble over it.
                                DrawPatient(p, QSizeF(200, 200), animal, row == kReadyRow ? 1 : row, pose);
                                if (row == kReadyRow)
                                    DrawGameBubble(p, QSizeF(200, 200), game);
                            }});
    }
}

void AddPeople(std::vector<Picture>& pictures)
{
    // Row 0 the doctor (idle, talking, talking) in the left 110 pixels of each
    // frame; below it a speech bubble for every hint, three a row.
    constexpr int kHintsPerRow = 3;
    // This is the number of hint rows rounded up: for example, 7 hints give (7 + 2) / 3 = 3 rows,
    // so the sheet has 4 rows.
    const int hintRows = static_cast<int>((DoctorHints().size() + kHintsPerRow - 1) / kHintsPerRow);
    pictures.push_back(
        {kGlobals + "doctor/picture.bmp", 130, 170, kHintsPerRow, 1 + hintRows, [](QPainter& p, int column, int row) {
             if (row == 0) {
                 DrawDoctor(p, QSizeF(110, 170), column);
                 return;
             }
             // The hints are numbered row by row after the doctor's row, so row 2 and column 1
             // give hint 4. Cells past the last hint stay undrawn and become key.
             const auto hint = static_cast<std::size_t>((row - 1) * kHintsPerRow + column);
             if (hint < DoctorHints().size())
                 DrawHintBubble(p, QSizeF(130, 170), DoctorHints()[hint]);
         }});
    // The photo wizard's pictures: it puts the child's face on the suit and
    // writes the figure over the default one, both as the wizard draws them.
    pictures.push_back(Single("Info/GlobalReferences/images/person/doctor.bmp", 64, 128,
                              [](QPainter& p) { DrawPersonPicture(p, QSizeF(64, 128)); }));
    // The rule is set on the element just pushed, so it must come straight after that push_back.
    pictures.back().keyRule = kKeyColourOnly;
    pictures.push_back(Single("Info/GlobalReferences/images/person/doctorsuit.bmp", 64, 96,
                              [](QPainter& p) { DrawDoctorSuit(p, QSizeF(64, 96)); }));
    pictures.back().keyRule = kKeyColourOnly;
    // The engine reads the colour key of window mode from the top-left pixel of
    // this picture, so that pixel must stay transparent.
    pictures.push_back(Single("Info/tools/tool.bmp", 32, 32,
                              [](QPainter& p) { DrawToolIcon(p, QRectF(4, 4, 24, 24), "medicalbook"); }));
}

void AddFrontEnd(std::vector<Picture>& pictures)
{
    // FrontEndPictures builds a new vector on each call, so its elements can be moved out.
    for (Picture& picture : FrontEndPictures())
        pictures.push_back(std::move(picture));
}

// A failed write does not stop the loop, and every sprite is checked whether or not its file was
// written.
Generated WritePictures(const std::vector<Picture>& pictures, const QString& gameFolder)
{
    Generated generated;
    PictureChecks checks;
    const QDir root(gameFolder);
    for (const Picture& picture : pictures) {
        // QDir::filePath joins the relative picture path onto the game folder.
        const QString target = root.filePath(picture.path);
        const QImage sprite = Render(picture);
        checks.Look(picture.path, sprite, picture.keyRule);
        if (!WriteBmp24(sprite, target))
            generated.unwritten.push_back(target);
    }
    generated.faults = checks.Faults();
    return generated;
}

}  // namespace

// Each front-end button gives two files, name.bmp and name_lit.bmp, both kept only off the key's
// own colours.
std::vector<Picture> FrontEndPictures()
{
    std::vector<Picture> pictures;
    for (const FrontEndButton& button : FrontEndButtons()) {
        for (bool lit : {false, true}) {
            pictures.push_back(Single(QString("Info/FrontEnd/") + button.name + (lit ? "_lit.bmp" : ".bmp"),
                                      button.width, button.height,
                                      [button, lit](QPainter& p) { DrawFrontEndButton(p, button, lit); }));
            pictures.back().keyRule = kKeyColourOnly;
        }
    }
    return pictures;
}

// The order of these calls is the order in which the pictures are rendered, checked and written.
std::vector<Picture> Catalogue()
{
    std::vector<Picture> pictures;
    AddScreens(pictures);
    AddDoorsAndButtons(pictures);
    AddTools(pictures);
    AddPatients(pictures);
    AddPeople(pictures);
    AddFrontEnd(pictures);
    AddSubgamePictures(pictures);
    return pictures;
}

QImage Render(const Picture& picture)
{
    // Premultiplied ARGB is one of the two formats SnapToKey reads without converting. Filling
    // with transparent gives every undrawn pixel alpha 0, which is below any rule's least alpha,
    // so it becomes the key.
    QImage drawing(picture.Width(), picture.Height(), QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    {
        // The painter lives in this inner block so that it has finished with the image before
        // SnapToKey reads it.
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (int row = 0; row < picture.rows; ++row) {
            for (int column = 0; column < picture.columns; ++column) {
                // save and restore keep each cell's translation and clip from adding up across the
                // loop.
                painter.save();
                painter.translate(column * picture.cellWidth, row * picture.cellHeight);
                painter.setClipRect(0, 0, picture.cellWidth,
                                    picture.cellHeight);  // a frame never bleeds into its neighbour
                picture.drawCell(painter, column, row);
                painter.restore();
            }
        }
    }
    QImage sprite = SnapToKey(drawing, picture.keyRule);
    // Pockets are searched one cell at a time, so a key area touching a cell's border counts as
    // open at that frame's edge and never joins with the next frame.
    for (int row = 0; row < picture.rows; ++row)
        for (int column = 0; column < picture.columns; ++column)
            FillKeyPockets(
                sprite,
                QRect(column * picture.cellWidth, row * picture.cellHeight, picture.cellWidth, picture.cellHeight),
                kLargestPocket);
    return sprite;
}

// This renders the full catalogue, including the front-end buttons, which GenerateFrontEnd writes
// on their own.
Generated GenerateAll(const QString& gameFolder) { return WritePictures(Catalogue(), gameFolder); }

Generated GenerateFrontEnd(const QString& gameFolder) { return WritePictures(FrontEndPictures(), gameFolder); }

}  // namespace artgen
