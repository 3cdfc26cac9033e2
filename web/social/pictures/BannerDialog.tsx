import { useState } from "react";
import { Dialog, TabPanel, Tabs } from "../../kit";
import { bannerStyle } from "../profile/bannerStyle";
import { DEFAULT_BANNER_COLOR, isHexColor } from "../settings/bannerColors";
import { useSaveAction } from "../settings/useSaveAction";
import type { PictureDialogProps } from "./AvatarDialog";
import { BannerColorTab } from "./BannerColorTab";
import { CropArea } from "./CropArea";
import { ImageDrop } from "./ImageDrop";
import { PictureActions } from "./PictureActions";
import { renderCrop, type Crop } from "./renderCrop";
import { useImagePick } from "./useImagePick";
import "./pictures.css";

type BannerTab = "color" | "picture";

const TABS = [
  { id: "color", label: "Цвет" },
  { id: "picture", label: "Картинка" },
] as const;

const FRAME = { w: 360, h: 127 };
const OUTPUT = { w: 680, h: 240 };
const SAVED = "Фон карточки сохранён";

/** The card background: a colour, or a picture cropped to a strip in the page. */
export function BannerDialog({ api, me, onMe, onClose }: PictureDialogProps) {
  const hasPicture = me.banner_url !== null;
  const [tab, setTab] = useState<BannerTab>(hasPicture ? "picture" : "color");
  const [text, setText] = useState(
    (me.banner_color ?? DEFAULT_BANNER_COLOR).toUpperCase(),
  );
  const color = isHexColor(text) ? text.toLowerCase() : null;
  const pick = useImagePick();
  const [crop, setCrop] = useState<Crop | null>(null);
  const [busy, run] = useSaveAction(onMe);
  const chosen = pick.image !== null && crop !== null;

  const finish = async (
    action: Parameters<typeof run>[0],
    successText: string,
  ) => {
    if (await run(action, successText)) onClose();
  };
  const save = () =>
    tab === "color"
      ? finish(async () => {
          // The card shows a picture or a colour, so the colour replaces the picture.
          if (hasPicture) await api.deleteBanner();
          return api.updateProfile({ banner_color: color! });
        }, SAVED)
      : finish(async () => {
          const blob = await renderCrop(
            crop!,
            FRAME.w,
            FRAME.h,
            OUTPUT.w,
            OUTPUT.h,
          );
          return api.uploadBanner(blob);
        }, SAVED);

  return (
    <Dialog
      title="Фон карточки"
      size="m"
      onClose={onClose}
      actions={
        <>
          {tab === "picture" && hasPicture && !pick.image && (
            <button
              type="button"
              className="link-button banner-remove"
              disabled={busy}
              onClick={() =>
                void finish(() => api.deleteBanner(), "Картинка убрана")
              }
            >
              Убрать картинку
            </button>
          )}
          <PictureActions
            onOther={tab === "picture" && pick.image ? pick.choose : null}
            onClose={onClose}
            busy={busy}
            ready={tab === "color" ? color !== null : chosen}
            label="Сохранить"
            onSave={() => void save()}
          />
        </>
      }
    >
      {pick.input}
      <Tabs
        tabs={TABS}
        value={tab}
        onChange={(id) => setTab(id as BannerTab)}
        aria-label="Фон"
        idPrefix="banner"
      />
      <TabPanel idPrefix="banner" id={tab} className="picture-panel">
        {tab === "color" ? (
          <BannerColorTab me={me} text={text} color={color} onText={setText} />
        ) : pick.image ? (
          <CropArea
            key={pick.image.src}
            img={pick.image}
            width={FRAME.w}
            height={FRAME.h}
            onChange={setCrop}
          />
        ) : hasPicture ? (
          <button
            type="button"
            className="banner-current"
            style={bannerStyle(me.banner_url, null)}
            onClick={pick.choose}
          >
            <span className="banner-current-overlay">Другая картинка…</span>
          </button>
        ) : (
          <ImageDrop
            hint="PNG, JPG, WebP или GIF до 8 МБ. Сохраним полосу 680×240. Ник и статус будут под ней, а не поверх."
            onChoose={pick.choose}
          />
        )}
        {tab === "picture" && pick.error && (
          <p className="error" role="alert">
            {pick.error}
          </p>
        )}
      </TabPanel>
    </Dialog>
  );
}
