-- note: Joins with hints after tables and aliases.
CREATE PROCEDURE q_joins @id INT AS
BEGIN
  DECLARE @total DECIMAL(18,2)
  SELECT @total = SUM(l.qty * l.price)
  FROM dbo.t1 WITH (NOLOCK) a INNER JOIN dbo.t2 b ON a.id = b.id
  JOIN [dbo].[lines] l WITH (NOLOCK) ON l.order_id = b.id
  LEFT OUTER JOIN dbo.extra x (NOLOCK) ON x.id = l.id
  WHERE a.id = @id AND x.id IS NULL
END
