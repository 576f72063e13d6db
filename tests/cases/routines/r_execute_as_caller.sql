-- note: WITH EXECUTE AS CALLER is PostgreSQL's default: the function runs as its caller, who finds its own temporary table first
CREATE FUNCTION dbo.r_eao_caller_total () RETURNS INT WITH EXECUTE AS CALLER AS
BEGIN
  RETURN (SELECT SUM(v) FROM r_eao_t)
END
