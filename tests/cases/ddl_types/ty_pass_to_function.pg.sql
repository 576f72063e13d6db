CREATE TYPE ty_ptf_ids AS (id INT, qty INT);
 
CREATE OR REPLACE  FUNCTION ty_ptf_count (vids ty_ptf_ids[], vmin INT) RETURNS INT AS $$
BEGIN
  RETURN (SELECT COUNT(*) FROM unnest(vids) AS vids WHERE qty >= vmin);
END;
$$ LANGUAGE plpgsql;
 
CREATE OR REPLACE  FUNCTION ty_ptf_big (vids ty_ptf_ids[]) RETURNS TABLE (id INT) AS $$
#variable_conflict use_column
BEGIN
  DROP TABLE IF EXISTS "ty_ptf_big@r";
  CREATE TEMPORARY TABLE "ty_ptf_big@r" (id INT);
  INSERT INTO "ty_ptf_big@r" (id) SELECT id FROM unnest(vids) AS vids WHERE qty > 1;
  RETURN QUERY SELECT * FROM "ty_ptf_big@r"; RETURN;
END;
$$ LANGUAGE plpgsql;
 
CREATE OR REPLACE PROCEDURE ty_ptf_check ( INOUT vn INT DEFAULT NULL, INOUT vbig VARCHAR(20) DEFAULT NULL) AS $$
BEGIN
  vbig := CAST(vbig AS VARCHAR(20));
  DROP TABLE IF EXISTS "ty_ptf_check@ids";
  CREATE TEMPORARY TABLE "ty_ptf_check@ids" OF ty_ptf_ids;
  INSERT INTO "ty_ptf_check@ids" (id, qty) VALUES (1, 1), (2, 4), (5, 2);
  vn := ty_ptf_count(pellador_table_rows('"ty_ptf_check@ids"', NULL::ty_ptf_ids), 1);
  vbig := CAST(ty_ptf_count(pellador_table_rows('"ty_ptf_check@ids"', NULL::ty_ptf_ids), 2) AS VARCHAR(5));
  SELECT CAST(STRING_AGG(CAST(id AS VARCHAR(5)), ',' ORDER BY id NULLS FIRST) AS VARCHAR(20)) INTO vbig FROM ty_ptf_big(pellador_table_rows('"ty_ptf_check@ids"', NULL::ty_ptf_ids));
END;
$$ LANGUAGE plpgsql;
