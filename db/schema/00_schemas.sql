-- Schemas of the shared institutional database. Other systems own some of
-- them; we create them here so an empty database can host the client.
CREATE SCHEMA IF NOT EXISTS secretaria;
CREATE SCHEMA IF NOT EXISTS cogep;
CREATE SCHEMA IF NOT EXISTS centroselecao;
CREATE SCHEMA IF NOT EXISTS bolsas;
CREATE SCHEMA IF NOT EXISTS biblioteca;
CREATE SCHEMA IF NOT EXISTS kwennet;

-- Name searches compare without accents.
CREATE EXTENSION IF NOT EXISTS unaccent WITH SCHEMA public;
-- Trigram indexes keep ILIKE '%...%' searches on names fast.
CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA public;

-- Diploma registry; its course table is read under both names.
CREATE SCHEMA IF NOT EXISTS registro_diploma;
CREATE SCHEMA IF NOT EXISTS academico;
