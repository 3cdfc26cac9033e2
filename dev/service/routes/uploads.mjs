import { fail, readCapped } from "../http.mjs";
import {
  MAX_PICTURE_BYTES,
  PictureAnswer,
  pictureById,
  sniffPictureType,
  storePicture,
} from "../pictures.mjs";
import { meView } from "../views.mjs";
import { announceProfile } from "./profile.mjs";

// The avatar and the card banner as uploaded pictures.

const TOO_LARGE = "Картинка больше 8 МБ";

/** @param {import("node:http").IncomingMessage} req */
async function readPicture(req) {
  const data = await readCapped(req, MAX_PICTURE_BYTES, TOO_LARGE);
  if (data === null) throw fail(422, "Картинка: пустой файл");
  const type = sniffPictureType(data);
  if (type === null) throw fail(415, "Картинка: нужен PNG, JPEG, WebP или GIF");
  return { data, type };
}

/**
 * The avatar shows wherever the user appears, so co-members hear of it; the banner only
 * on the card, which is read when opened.
 * @param {"avatar_url" | "banner_url"} field
 */
const pictureRoutes = (path, field) => {
  const changed = (ctx) => {
    if (field === "avatar_url") announceProfile(ctx);
    return meView(ctx.user);
  };
  return [
    {
      method: "PUT",
      path,
      readRaw: readPicture,
      handle(ctx) {
        const { state, user, body, origin } = ctx;
        user[field] = storePicture(state, origin, body.data, body.type);
        return changed(ctx);
      },
    },
    {
      method: "DELETE",
      path,
      handle(ctx) {
        ctx.user[field] = null;
        return changed(ctx);
      },
    },
  ];
};

/** @type {import("../router.mjs").Route[]} */
export const uploadRoutes = [
  ...pictureRoutes("/api/auth/me/avatar", "avatar_url"),
  ...pictureRoutes("/api/auth/me/banner", "banner_url"),
  {
    method: "GET",
    path: "/api/pictures/:id",
    auth: "none",
    bare: true,
    handle({ state, params }) {
      const picture = pictureById(state, params.id);
      if (!picture) throw fail(404, "Картинка не найдена");
      return new PictureAnswer(picture);
    },
  },
];
