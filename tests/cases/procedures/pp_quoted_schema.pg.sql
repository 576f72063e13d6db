CREATE OR REPLACE PROCEDURE "pp_quoted_schema" ( vn INT) AS $$
BEGIN
  INSERT INTO pp_qs_t (n) VALUES (vn);
END;
$$ LANGUAGE plpgsql;
