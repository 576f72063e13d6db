CREATE OR REPLACE PROCEDURE ty_param_after_default ( vTop int = 10, vIds ty_pad_ids[] = NULL, vNegate boolean = FALSE, INOUT vtotal INT = NULL )
AS $$
BEGIN
  SELECT trunc_for_int(COALESCE(SUM(id), 0)) INTO vtotal FROM (SELECT id FROM unnest(vIds) AS vIds ORDER BY id NULLS FIRST LIMIT vTop) AS t;
  IF vNegate = TRUE THEN vtotal := -vtotal;
  END IF;
END;
$$ LANGUAGE plpgsql;
