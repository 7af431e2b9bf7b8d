/*
 * Builds the two replay screens, the list with its player and the share dialog, and wires their
 * widgets to the controllers. BuildReplayScreens makes one layer and puts both under it; BuildList
 * and BuildShare each lay out their widgets, add the controller to the screen's root and pass it
 * the pieces through SetParts. Positions, sizes and font sizes come mostly from one shared layout,
 * looked up by key. Nothing is filled in or played here: that is left to the controllers.
 */
#include "game/menus/ReplayScreens.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "game/menus/ListScreen.h"
#include "game/menus/MenuArt.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/ReplayListController.h"
#include "game/menus/ReplayShareController.h"
#include "game/menus/ReplayTerms.h"
#include "game/services/ReplayUpload.h"

namespace Gorsefield {

namespace {

using Align = Engine::TextLabel::Alignment;
using Shape = MenuArt::Shape;

// The list and the share dialog both read this layout, so their keys must not clash.
constexpr const char* kLayout = "replays";

// Builds one row and returns pointers to the parts that change from drive to drive. The club,
// date, distance and picture are set later by ReplayListController::Fill, and Remap carries the
// pointers over to a cloned row.
ReplayRowParts BuildRow(MenuArt& art, const ScreenLayout& l, Engine::GameObject& row) {
    ReplayRowParts parts;
    Engine::GameObject& thumb = RowFromLeft(art, row, l, "Thumbnail");
    art.Flat(thumb, art.C("outline"));
    // Inset by 4 on each side, so the flat colour behind shows as a thin frame, and as a plain box
    // when there is no picture.
    Engine::GameObject& picture = art.Fill("ThumbnailPicture", thumb, {4.0f, 4.0f}, {-4.0f, -4.0f});
    parts.thumbnail = &picture.AddComponent<Engine::RawImage>();
    // The picture takes no taps itself, so they go to what lies behind it.
    parts.thumbnail->SetRaycastTarget(false);

    Engine::GameObject& club = RowFromLeft(art, row, l, "Club");
    parts.club = &MenuArt::Outlined(
        art.Label("ClubText", club, "", l.Font("Club"), art.C("text_light"), Align::MiddleLeft),
        0.4f);
    Engine::GameObject& date = RowFromLeft(art, row, l, "Date");
    parts.date =
        &art.Label("DateText", date, "", l.Font("Date"), art.C("text_dark"), Align::MiddleLeft);
    // The distance and the two buttons hang from the row's right edge, while the parts above are
    // placed from the left, so a wider row opens a gap in the middle.
    Engine::GameObject& distance =
        art.Widget("Distance", row, {1.0f, 0.5f}, l.Position("Distance"), l.Size("Distance"));
    parts.distance = &MenuArt::Outlined(
        art.Label("DistanceText", distance, "", l.Font("Distance"), art.C("text_light")), 0.4f);

    Engine::Button& play = art.MakeButton("PlayButton", row, {1.0f, 0.5f}, l.Position("PlayButton"),
                                          l.Size("PlayButton"), "green_ok", Shape::Wide);
    art.Term("PlayText", play.GetGameObject(), ReplayTerms::PLAY, l.Font("PlayButton"),
             art.C("text_light"));
    parts.playButton = &play;
    Engine::Button& remove = art.MakeButton("DeleteButton", row, {1.0f, 0.5f},
                                            l.Position("DeleteButton"), l.Size("DeleteButton"),
                                            "red", Shape::Round, SoundName::SFX_UI_BUTTON_DECLINE);
    // A drawn cross and not a term, so it needs no translation.
    art.Label("DeleteText", remove.GetGameObject(), "\u2715", l.Font("DeleteButton"),
              art.C("text_light"));
    parts.deleteButton = &remove;
    return parts;
}

ReplayListController& BuildList(MenuArt& art, Engine::GameObject& layer) {
    const ScreenLayout& l = art.Layout(kLayout);
    ListScreenParts list = BuildListScreen<ReplayRowParts>(
        art, layer, "ReplayListController", ReplayTerms::TITLE, l,
        [&l](MenuArt& a, Engine::GameObject& row) { return BuildRow(a, l, row); });

    // Sits on the same panel as the list; Fill shows it only when there are no records.
    Engine::GameObject& empty =
        art.Widget("ReplaysEmpty", *list.dialog.panel, {0.5f, 0.5f}, l, "Empty");
    art.Term("ReplaysEmptyText", empty, ReplayTerms::EMPTY, l.Font("Empty"), art.C("text_dark"));

    // The player covers the list while a drive plays.
    Engine::GameObject& player = art.Fill("ReplayPlayer", *list.screen.content);
    // Opaque black over the whole content, so the list does not show around the picture. As an
    // Image it also catches the taps that would otherwise reach the rows.
    player.AddComponent<Engine::Image>().SetColor(Engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    Engine::GameObject& picture =
        art.Widget("ReplayPicture", player, {0.5f, 0.5f}, l.Position("Picture"), l.Size("Picture"));
    auto& raw = picture.AddComponent<Engine::RawImage>();
    raw.SetRaycastTarget(false);
    // Made after the picture, so it draws on top where the two overlap.
    Engine::Button& close = art.MakeButton(
        "ClosePlayerButton", player, {1.0f, 1.0f}, l.Position("ClosePlayerButton"),
        l.Size("ClosePlayerButton"), "red", Shape::Round, SoundName::SFX_UI_BUTTON_DECLINE);
    art.Label("Text", close.GetGameObject(), "\u2715", l.Font("ClosePlayerButton"),
              art.C("text_light"));
    // The video and its sound sit on the player object, the same one that Play shows and
    // ClosePlayer hides.
    auto& video = player.AddComponent<Engine::VideoPlayer>();
    // Frames go to the raw image and sound to the new audio source.
    video.SetTargets(&raw, &player.AddComponent<Engine::AudioSource>());

    auto& menu = list.screen.root->AddComponent<ReplayListController>();
    menu.SetMenuAnimator(list.screen.animator);
    ReplayListParts parts;
    parts.list = list.list;
    parts.backButton = list.dialog.backButton;
    parts.empty = &empty;
    parts.player = &player;
    parts.closePlayerButton = &close;
    parts.video = &video;
    // The controller's Awake attaches to the buttons and the video found in these parts, so they
    // have to be set before it runs.
    menu.SetParts(parts);
    return menu;
}

// The key serves three times: as the button's name, as its layout entry and as the start of its
// text's name. "SaveButton" gives a text named "SaveButtonText", and its position, size and font
// are all read under "SaveButton".
Engine::Button& PanelButton(MenuArt& art, Engine::GameObject& panel, const ScreenLayout& l,
                            const char* key, const char* colour, const char* term) {
    Engine::Button& button =
        art.MakeButton(key, panel, {0.5f, 0.5f}, l.Position(key), l.Size(key), colour, Shape::Wide);
    art.Term(std::string(key) + "Text", button.GetGameObject(), term, l.Font(key),
             art.C("text_light"));
    return button;
}

// Builds the share dialog with its save, upload and cancel buttons, the progress bar and the
// status line. Showing and hiding them is up to the controller.
ReplayShareController& BuildShare(MenuArt& art, Engine::GameObject& layer) {
    const ScreenLayout& l = art.Layout(kLayout);
    ScreenParts s = MakeScreen(art, layer, "ReplayShareController", {});
    DialogParts d = MakeDialog(art, *s.content, ReplayTerms::SHARE_TITLE, l.Size("SharePanel"));
    Engine::GameObject& panel = *d.panel;

    ReplayShareParts parts;
    parts.saveButton = &PanelButton(art, panel, l, "SaveButton", "green_ok", ReplayTerms::SAVE);
    parts.uploadButton = &PanelButton(art, panel, l, "UploadButton", "button", ReplayTerms::UPLOAD);
    // Uses the upload button's position and size, so the two lie exactly on each other and only
    // one should be active at a time. Moving the upload button in the layout moves this one along.
    Engine::Button& cancel = art.MakeButton("CancelUploadButton", panel, {0.5f, 0.5f},
                                            l.Position("UploadButton"), l.Size("UploadButton"),
                                            "red", Shape::Wide, SoundName::SFX_UI_BUTTON_DECLINE);
    art.Term("CancelUploadText", cancel.GetGameObject(), ReplayTerms::CANCEL,
             l.Font("UploadButton"), art.C("text_light"));
    parts.cancelButton = &cancel;

    Engine::GameObject& bar = art.Widget("UploadProgress", panel, {0.5f, 0.5f},
                                         l.Position("ProgressBar"), l.Size("ProgressBar"));
    art.Flat(bar, art.C("outline"));
    Engine::GameObject& fill = art.Fill("UploadProgressFill", bar, l, "BarFill");
    Engine::Image& fillImage = art.Flat(fill, art.C("gold"));
    // Only a filled image heeds the fill amount: 0 draws nothing, 0.5 half of the bar's width and
    // 1 all of it.
    fillImage.SetType(Engine::Image::Type::Filled);
    fillImage.SetFillMethod(Engine::FillMethod::Horizontal);
    fillImage.SetFillAmount(0.0f);
    parts.progressBar = &bar;
    parts.progressFill = &fillImage;

    Engine::GameObject& status = art.Widget("ShareStatus", panel, {0.5f, 0.5f}, l, "Status");
    Engine::TextLabel& statusText =
        art.Term("ShareStatusText", status, "", l.Font("Status"), art.C("text_dark"));
    // The controller gets the localized term and not the label, so a status is set as a term and
    // follows the language.
    parts.status = statusText.GetGameObject().GetComponent<Engine::LocalizedTerm>();
    // The dialog's own back button doubles as the close button.
    parts.closeButton = d.backButton;

    auto& menu = s.root->AddComponent<ReplayShareController>();
    menu.SetMenuAnimator(s.animator);
    menu.SetParts(parts);
    // The upload lives on the same root as the controller, so the two are destroyed together.
    menu.SetUpload(&s.root->AddComponent<ReplayUpload>());
    return menu;
}

}  // namespace

ReplayScreenParts BuildReplayScreens(Engine::Runtime& runtime, Engine::GameObject& canvas) {
    MenuArt art(runtime);
    // A layer of their own lets ReplayListController::Open raise the replay screens over the
    // others in one move.
    Engine::GameObject& layer = art.Fill("Replays", canvas);
    ReplayScreenParts parts;
    parts.list = &BuildList(art, layer);
    // Built after the list, so the share dialog draws over it when both are up.
    parts.share = &BuildShare(art, layer);
    return parts;
}

}  // namespace Gorsefield
