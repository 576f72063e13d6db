CREATE OR REPLACE PROCEDURE re_null_argument ( vn INT) AS $$
BEGIN
  RAISE EXCEPTION '%', FORMAT('[%7s] [%s]', COALESCE(vn::TEXT, '(null)'), COALESCE(vn::TEXT, '(null)'));
END;
$$ LANGUAGE plpgsql;
