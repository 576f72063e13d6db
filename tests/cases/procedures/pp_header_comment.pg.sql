CREATE OR REPLACE PROCEDURE /* note */ pp_header_comment (
  vn INT,
  vs VARCHAR(10))
AS $$
BEGIN
  vs := CAST(vs AS VARCHAR(10));
  INSERT INTO pp_hc_t (n, s) VALUES (vn, vs);
END;
$$ LANGUAGE plpgsql;
